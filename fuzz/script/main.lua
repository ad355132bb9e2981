-- Randomised script-API fuzzer, run as a game by fuzz/script/run. Each frame it calls
-- random functions and methods of every class with hostile arguments, on objects of
-- the wrong class and on objects already collected, from finalizers that call the
-- API or raise, and from render layers making random gl calls. Every call runs under
-- pcall: a script error is an answer, not a finding. The run must end through
-- TriggerExit with status 0 (sometimes called from inside render) and print
-- "fuzz: done"; anything else (a signal, an assertion, a sanitizer report, a hang)
-- is a finding, reproduced by running the same seed again.
local config = dofile("fuzz-config.lua")
math.randomseed(config.seed)
local random = math.random

-- Half the seeds run interpreted, half compiled (where finalizers also run when a
-- trace exits for the collector).
if config.seed % 2 == 0 then jit.off() end

local kTextures = { "hero", "pebble", "background" }
local kSounds = { "chime", "click" }
local kMaxLive = 48        -- bounds memory: long runs must not grow without end
local kCallsPerFrame = 24

local live = {}            -- objects the fuzzer keeps (any class)
local collected = {}       -- objects a finalizer held, kept after their own finalizer ran
local in_guard = false     -- finalizers raise only inside our own pcall
local frame = 0
local exit_frame = config.frames
local exit_in_render = random() < 0.3

local function pick(list) return list[random(#list)] end

local function RandomMarkup()
  local parts = {}
  for _ = 1, random(0, 6) do
    local r = random(12)
    if r == 1 then parts[#parts + 1] = "\1" .. pick({ "B", "I", "U", "/B", "/I", "/U" }) .. "\1"
    elseif r == 2 then parts[#parts + 1] = "\1C" .. string.format("%06x", random(0, 0xffffff)) .. "\1"
    elseif r == 3 then parts[#parts + 1] = "\1S" .. pick({ "2", "0", "-1", "1e308", "nan", "0.001", "9e9" }) .. "\1"
    elseif r == 4 then parts[#parts + 1] = "\1J" .. pick({ "0", "1", "0.5", "99999999999", "-1e30", "inf" }) .. "\1"
    elseif r == 5 then parts[#parts + 1] = "\1F" .. string.format("%x", random(0, 0x7fffffff)) .. "\1"
    elseif r == 6 then parts[#parts + 1] = "\1" .. pick({ "", "Czz", "Q", "C12345", "S", "J" })
    elseif r == 7 then parts[#parts + 1] = "\n"
    elseif r == 8 then parts[#parts + 1] = string.rep("w ", random(0, 200))
    else parts[#parts + 1] = pick({ "abc", "é", "\255\254", "\0", "  ", "longword" }) end
  end
  return table.concat(parts)
end

local function RandomObject()
  if #live > 0 and random() < 0.8 then return live[random(#live)] end
  for _, o in pairs(collected) do
    if random() < 0.5 then return o end
  end
  return nil
end

local kNumbers = { 0, -1, 1, 0.5, 320, 1e308, -1e308, 1 / 0, -1 / 0, 0 / 0, 2 ^ 31, -2 ^ 31, 2 ^ 53, 2 ^ 31 - 1, -0.0 }
local function RandomNumber()
  if random() < 0.5 then return random(-1000, 1000) end
  return pick(kNumbers)
end

local function RandomValue()
  local r = random(10)
  if r <= 4 then return RandomNumber()
  elseif r == 5 then return RandomMarkup()
  elseif r == 6 then return pick({ "a", "", "é", "\128", "arrow_left", "enter", "hero", "chime", "TRIANGLES" })
  elseif r == 7 then return RandomObject()
  elseif r == 8 then return pick({ true, false })
  elseif r == 9 then return setmetatable({}, { __tostring = function() return {} end })
  else return pick({ function() end, {}, { 1, 2, 3 } }) end
end

-- A hostile value that is not a string, or one of the valid names: a missing file, a
-- missing sound and an empty key name end the program by design.
local function NameOr(valid)
  if random() < 0.8 then return pick(valid) end
  local value = RandomValue()
  if type(value) == "string" then return pick(valid) end
  return value
end

local function RandomArgs(max)
  local args, n = {}, random(0, max)
  for i = 1, n do args[i] = RandomValue() end
  return args, n
end

local function Keep(object)
  if #live >= kMaxLive then table.remove(live, random(#live)) end
  live[#live + 1] = object
end

-- A finalizer that calls the API, touches a (maybe collected) object, or raises.
local function MakeFinalizer()
  local proxy = newproxy(true)
  local victim = RandomObject()
  local action = random(4)
  getmetatable(proxy).__gc = function()
    if victim ~= nil then collected[#collected % 8 + 1] = victim end
    if not in_guard then return end
    if action == 1 then error("finalizer error")
    elseif action == 2 then Text_Make("from a finalizer")
    elseif action == 3 and victim ~= nil then victim:Hide()
    else Circle_Make() end
  end
  if random() < 0.5 then Keep(proxy) end
end

local kMethods = { "Move", "SetLayer", "Hide", "Show", "SetText", "SetOpacity", "GetWidth", "GetHeight",
                   "GetInternalWidth", "GetInternalHeight", "SetTexture" }

local function CallMethod()
  local object = RandomObject()
  if object == nil then return end
  local meta = getmetatable(object)
  local method = type(meta) == "table" and rawget(meta, "__index")
  local name = pick(kMethods)
  local fn = type(method) == "table" and method[name] or nil
  if fn == nil then
    -- Borrow the method of another class for this object.
    local donor = live[random(math.max(#live, 1))]
    local dm = donor ~= nil and getmetatable(donor)
    fn = type(dm) == "table" and type(rawget(dm, "__index")) == "table" and dm.__index[name] or nil
  end
  if type(fn) ~= "function" then return end
  local args, n = RandomArgs(5)
  if random() < 0.8 then
    fn(object, unpack(args, 1, n))
  else
    fn(unpack(args, 1, n))
  end
end

local kKeyNames = { "a", "z", "7", " ", "arrow_left", "arrow_up", "enter", "é", "\128", "\255", "space", "Enter" }

local kActions = {
  function() Keep(Sprite_Make(pick(kTextures))) end,
  function() Keep(Text_Make(RandomMarkup())) end,
  function() Keep(Circle_Make()) end,
  function() Keep(Fader_Make()) end,
  function() Keep(Texture(pick(kTextures))) end,
  function() Sprite_Make(NameOr(kTextures)) end,
  function() Text_Make(RandomValue()) end,
  function() Texture(NameOr(kTextures)) end,
  function() local args, n = RandomArgs(3) Circle_Make(unpack(args, 1, n)) end,
  CallMethod, CallMethod, CallMethod, CallMethod,
  function() IsKeyDownFrame(pick(kKeyNames)) end,
  function() WasKeyPressed_Frame(NameOr(kKeyNames)) end,
  function() if random() < 0.1 then PlaySound(NameOr(kSounds)) end end,
  function() RegisterRenderLayer(random() < 0.9 and random(-5, 5) or RandomValue()) end,
  function() SetNoTexture() end,
  function() print("fuzz", RandomValue(), RandomValue()) end,
  MakeFinalizer,
  function() if #live > 0 then table.remove(live, random(#live)) end end,
  function() collectgarbage(random() < 0.5 and "step" or "collect") end,
}

-- in_guard is true only between two instructions inside the protected call: a compiled
-- loop may run finalizers at a point after the call has returned, and the error
-- handler clears the flag before the error leaves the call.
local function Unguard(message)
  in_guard = false
  return message
end

local function Protected(fn, ...)
  in_guard = true
  fn(...)
  in_guard = false
end

local function Guarded(fn, ...)
  xpcall(Protected, Unguard, fn, ...)
end

-- Random gl calls, with hostile arguments and constant names. No "SELECT" or "FEEDBACK":
-- drawing in those modes leaks in this Mesa's software rasteriser (496 bytes, from
-- gl.RenderMode("SELECT") and one triangle), which LeakSanitizer would report on every
-- such run; the host's restoring of the render mode has tests of its own.
local kGlNames = { "TRIANGLES", "LINES", "POINTS", "QUADS", "LINE_STRIP", "TEXTURE_2D", "BLEND", "MODELVIEW",
                   "PROJECTION", "TEXTURE", "RENDER", "COMPILE", "COMPILE_AND_EXECUTE",
                   "COLOR_BUFFER_BIT", "FLOAT", "UNSIGNED_BYTE", "RGBA", "RGB", "MAP1_VERTEX_3", "MAP2_VERTEX_3",
                   "FILL", "LINE", "POINT", "FRONT_AND_BACK", "LIGHTING", "FOG", "SCISSOR_TEST", "VERTEX_ARRAY",
                   "COLOR_ARRAY", "2D", "3D_COLOR", "NOT_A_NAME", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA" }
local gl_functions = {}
for name, fn in pairs(gl) do
  if type(fn) == "function" then gl_functions[#gl_functions + 1] = name end
end
table.sort(gl_functions)  -- pairs order differs between runs; the seed must replay

local function RandomGlArg()
  local r = random(10)
  if r <= 4 then return RandomNumber()
  elseif r <= 7 then return pick(kGlNames)
  elseif r == 8 then
    local t = {}
    for i = 1, random(0, 64) do t[i] = RandomNumber() end
    return t
  else return RandomValue() end
end

local function RandomGlCall()
  local fn = gl[pick(gl_functions)]
  local args = {}
  local n = random(0, 6)
  for i = 1, n do args[i] = RandomGlArg() end
  fn(unpack(args, 1, n))
end

-- The shapes past findings took, with random numbers in them: lists calling lists
-- (themselves, through the list base, redefined under their callers) and left open,
-- point sizes and line widths before a mesh, texture offsets near 2^31.
local function RandomListName() return random() < 0.9 and random(1, 6) or RandomNumber() end
local kGlHazards = {
  function()
    gl.NewList(RandomListName(), pick({ "COMPILE", "COMPILE_AND_EXECUTE" }))
    for _ = 1, random(0, 20) do
      if random() < 0.7 then gl.CallList(RandomListName()) else gl.CallLists({ random(0, 6), random(0, 6) }) end
    end
    if random() < 0.8 then gl.EndList() end
  end,
  function() gl.CallList(RandomListName()) end,
  function() gl.ListBase(random(-2, 6)) gl.CallLists({ 0, 1, random(0, 6) }) end,
  function()
    local size = pick({ 1, 8, 16, 17, 255, 1e9, RandomNumber() })
    if random() < 0.5 then gl.PointSize(size) else gl.LineWidth(size) end
    gl.Map("MAP2_VERTEX_3", 0, 1, 0, 1, { { 0, 0, 0, 640, 0, 0 }, { 0, 480, 0, 640, 480, 0 } })
    gl.Enable("MAP2_VERTEX_3")
    gl.MapGrid(random(1, 256), 0, 1, random(1, 256), 0, 1)
    gl.EvalMesh(pick({ "POINT", "LINE" }), 0, random(0, 256), 0, random(0, 256))
  end,
  function()
    local offset = pick({ 2 ^ 31 - 1, 2 ^ 31 - 2, 2147483600, 65535, 65536, -65537, RandomNumber() })
    if random() < 0.5 then
      gl.TexSubImage(0, "RGBA", { { 1, 1, 1, 1, 1, 1, 1, 1 } }, offset, RandomNumber())
    else
      gl.CopyTexSubImage(0, offset, RandomNumber(), offset, 64, RandomNumber(), 64)
    end
  end,
}

function render(layer)
  for _ = 1, random(0, 12) do Guarded(RandomGlCall) end
  if random() < 0.2 then Guarded(kGlHazards[random(#kGlHazards)]) end
  if random() < 0.05 then Guarded(kActions[random(#kActions)]) end
  if exit_in_render and frame >= exit_frame then
    print("fuzz: done " .. frame .. " frames, exit from render layer " .. tostring(layer))
    TriggerExit()
  end
end

RegisterRenderLayer(0)

function loop(dt)
  frame = frame + 1
  for _ = 1, random(1, kCallsPerFrame) do Guarded(kActions[random(#kActions)]) end
  -- gl outside render layers too: what loop leaves open must not reach the runtime's drawing.
  if random() < 0.1 then Guarded(random() < 0.5 and RandomGlCall or kGlHazards[random(#kGlHazards)]) end
  if not exit_in_render and frame >= exit_frame then
    print("fuzz: done " .. frame .. " frames")
    TriggerExit()
  end
end
