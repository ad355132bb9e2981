-- Shared by the benchmark scenes (staged beside each scene's main.lua by bench/run).
-- A scene calls run:Step(dt) once per loop; after the warm-up it counts frames,
-- wall time, processor time and (in the counting build) heap allocations for the
-- measurement span, then prints one "result ..." line and ends the program.
-- bench/run stages benchlua.so beside main.lua: precise clocks and, in the counting
-- build, the heap allocation count. Without it the wall time is the sum of the loop's
-- dt (whole milliseconds) and the processor time is os.clock().
local lib = package.loadlib("./benchlua.so", "luaopen_benchlua")
lib = lib and lib() or nil

local measure = {}

local function AllocationCounters()
  if lib and lib.allocations() then return lib.allocations, lib.allocations_all_threads, lib.new_calls end
  return nil
end

local function Cpu()
  return lib and lib.cpu() or os.clock()
end

-- settings: warmup and seconds (defaults 2 and 5), name, extra (text appended to the
-- result line).
function measure.New(settings)
  local self = {
    name = settings.name,
    warmup = settings.warmup or 2,
    seconds = settings.seconds or 5,
    extra = settings.extra or "",
    started = nil,
    frames = 0,
  }
  self.allocations, self.allocations_all, self.new_calls = AllocationCounters()
  return setmetatable(self, { __index = measure })
end

-- Call once per loop. Returns true while the scene should keep running.
function measure:Step(dt)
  self.dt_sum = (self.dt_sum or 0) + dt / 1000
  local t = lib and lib.wall() or self.dt_sum
  if not self.first then self.first = t end
  if not self.started then
    if t - self.first < self.warmup then return true end
    self.started = t
    self.cpu0 = Cpu()
    self.frames = 0
    if self.allocations then
      collectgarbage("collect")
      self.alloc0, self.alloc_all0, self.new0 = self.allocations(), self.allocations_all(), self.new_calls()
    end
    return true
  end
  self.frames = self.frames + 1
  local wall = t - self.started
  if wall < self.seconds then return true end
  self:Report(wall)
  TriggerExit()
  return false
end

function measure:Report(wall)
  local cpu = Cpu() - self.cpu0
  local line = string.format(
    "result scene=%s frames=%d seconds=%.3f fps=%.2f frame_ms=%.4f cpu_ms=%.4f cpu_seconds=%.3f cpu_percent=%.1f",
    self.name, self.frames, wall, self.frames / wall, wall * 1000 / self.frames, cpu * 1000 / self.frames, cpu,
    100 * cpu / wall)
  if self.allocations then
    local count = self.allocations() - self.alloc0
    local all = self.allocations_all() - self.alloc_all0
    local news = self.new_calls() - self.new0
    line = line .. string.format(" allocs_per_frame=%.3f allocs_per_frame_all_threads=%.3f new_per_frame=%.3f",
      count / self.frames, all / self.frames, news / self.frames)
  end
  print(line .. self.extra)
end

-- Reads the scene's settings from bench.lua beside main.lua, falling back to defaults.
function measure.Settings(defaults)
  local chunk = loadfile("bench.lua")
  local given = chunk and chunk() or {}
  for k, v in pairs(defaults) do
    if given[k] == nil then given[k] = v end
  end
  return given
end

-- Reads the window's back buffer (call from the topmost render layer, before the swap)
-- and writes it as a binary PPM, top row first.
function measure.WriteSnapshot(path, width, height)
  local pixels = {}
  for i = 1, width * height * 3 do pixels[i] = 0 end  -- ReadPixels fills, never grows
  gl.PixelStore("PACK_ALIGNMENT", 1)
  gl.ReadPixels(0, 0, width, height, "RGB", pixels)
  local rows = {}
  for y = height - 1, 0, -1 do
    local bytes = {}
    local base = y * width * 3
    for i = 1, width * 3 do
      bytes[i] = string.char(math.floor(pixels[base + i] * 255 + 0.5))
    end
    rows[#rows + 1] = table.concat(bytes)
  end
  local file = assert(io.open(path, "wb"))
  file:write(string.format("P6\n%d %d\n255\n", width, height), table.concat(rows))
  file:close()
end

-- Registers a render layer above everything else that writes the frame drawn once
-- loop_count() has reached `at` to `path`, then ends the program.
function measure.SnapshotLayer(path, at, loop_count)
  RegisterRenderLayer(1000)
  function render(layer)
    if loop_count() == at then
      measure.WriteSnapshot(path, 640, 480)
      TriggerExit()
    end
  end
end

return measure
