-- Pebbleford: a small demo of what the runtime does.
-- Arrow keys move the chick, Enter fades the world out and in, Escape pauses, F12 reloads
-- the scripts.

local W, H = 640, 480

-- The runtime deletes a drawable once the script holds no reference to it: a drawable
-- kept only in a local of this chunk vanishes at the next garbage collection. So every
-- drawable shown is kept in this global table for as long as it is shown.
scene = {}
local function keep(drawable)
  scene[#scene + 1] = drawable
  return drawable
end

local background = keep(Sprite_Make("background"))
background:Move(0, 0, W, H)
background:SetLayer(-10)

-- Pebbles drift across the screen and bounce off its edges.
local pebbles = {}
for i = 1, 6 do
  local p = { sprite = keep(Sprite_Make("pebble")), size = 24 + i * 6 }
  p.x, p.y = 60 + i * 80, 80 + (i % 3) * 110
  p.dx, p.dy = (i % 2 == 0) and 70 or -55, 40 + i * 7
  p.sprite:SetLayer(-5)
  pebbles[i] = p
end

local hero = { sprite = keep(Sprite_Make("hero")), x = 320, y = 300, facing = 1 }
hero.sprite:SetLayer(5)
local halo = keep(Circle_Make())
halo:SetLayer(6)

local title = keep(Text_Make("\1S2\1\1B\1Pebbleford\1/B\1"))
title:Move(320, 40)
title:SetLayer(20)
local help = keep(Text_Make("\1Cffe080\1Arrows\1Cffffff\1 move, \1Cffe080\1Enter\1Cffffff\1 fades, "
  .. "\1Cffe080\1Esc\1Cffffff\1 pauses, \1Cffe080\1\1I\1F12\1/I\1\1Cffffff\1 reloads"))
help:Move(320, 450)
help:SetLayer(20)
local status = keep(Text_Make(""))
status:Move(320, 90)
status:SetLayer(20)

local fader = keep(Fader_Make())
fader:SetLayer(100)
local fade, fade_target = 1.0, 0.0

local spin = 0
RegisterRenderLayer(10)

local elapsed = 0
local speed = 0.25  -- virtual units per millisecond

-- Escape pauses the game behind a panel made with the pebble GUI: a menu (Resume, Quit),
-- a volume slider and a prompt for the chick's name. Tab moves between them. The
-- widgets live only while paused: `pause` keeps them, and resuming hides and drops them.
local player_name, volume = "Chick", 1
pause = nil

local function resume()
  for _, object in pairs(pause) do object:Hide() end
  pause = nil
end

-- Places a pause-panel object at (x, y) above the game and keeps it in `pause`.
local function place(name, object, x, y, left_anchored)
  if left_anchored then object:SetAnchor("left") end
  object:Move(x, y)
  object:SetLayer(160)
  pause[name] = object
end

local function open_pause()
  pause = {}
  pause.panel = pebble.Rect()
  pause.panel:SetColor(0.08, 0.1, 0.2, 1)
  pause.panel:Move(170, 130, 470, 350)
  pause.panel:SetLayer(150)
  place("title", Text_Make("\1S1.5\1\1B\1Paused\1/B\1"), 320, 155)
  place("menu", pebble.Menu{
    items = { { label = "Resume" }, { label = "Quit" } },
    on_choose = function(index)
      if index == 1 then
        resume()
      else
        pebble.ConfirmDialog("Quit the demo?", function(yes) if yes then TriggerExit() end end)
      end
    end,
  }, 195, 185)
  place("volume_label", Text_Make("Volume"), 280, 195, true)
  place("volume", pebble.Slider{ min = 0, max = 1, value = volume, step = 0.05, length = 160,
    on_change = function(v) volume = v pebble.SetMasterVolume(v) end }, 280, 210)
  place("name_label", Text_Make("Name"), 280, 260, true)
  place("name", pebble.Prompt{ text = player_name, max_length = 16, width = 160,
    on_change = function(text) player_name = text end }, 280, 275)
  pause.menu:SetFocus()
end

function loop(dt)
  -- Escape on an open dialog answers it (No) and is the dialog's, not the game's.
  if pebble.WasKeyPressed("Escape") and not pebble.IsDialogOpen() then
    if pause then resume() else open_pause() end
  end
  if pause then return end
  elapsed = elapsed + dt
  local step = dt / 1000

  for _, p in ipairs(pebbles) do
    p.x, p.y = p.x + p.dx * step, p.y + p.dy * step
    if p.x < p.size or p.x > W - p.size then p.dx = -p.dx end
    if p.y < p.size or p.y > H - p.size then p.dy = -p.dy end
    -- Mirror a pebble while it rolls left.
    if p.dx < 0 then
      p.sprite:Move(p.x + p.size, p.y - p.size, p.x - p.size, p.y + p.size)
    else
      p.sprite:Move(p.x - p.size, p.y - p.size, p.x + p.size, p.y + p.size)
    end
  end

  local moved = false
  if IsKeyDownFrame("arrow_left") then hero.x = hero.x - speed * dt; hero.facing = -1; moved = true end
  if IsKeyDownFrame("arrow_right") then hero.x = hero.x + speed * dt; hero.facing = 1; moved = true end
  if IsKeyDownFrame("arrow_up") then hero.y = hero.y - speed * dt; moved = true end
  if IsKeyDownFrame("arrow_down") then hero.y = hero.y + speed * dt; moved = true end
  hero.x = math.max(32, math.min(W - 32, hero.x))
  hero.y = math.max(32, math.min(H - 32, hero.y))
  for _, name in ipairs({ "arrow_left", "arrow_right", "arrow_up", "arrow_down" }) do
    if WasKeyPressed_Frame(name) then PlaySound("click") end
  end
  if hero.facing > 0 then
    hero.sprite:Move(hero.x - 32, hero.y - 32, hero.x + 32, hero.y + 32)
  else
    hero.sprite:Move(hero.x + 32, hero.y - 32, hero.x - 32, hero.y + 32)
  end
  halo:Move(hero.x, hero.y, 40 + 4 * math.sin(elapsed / 150))

  if WasKeyPressed_Frame("enter") then
    fade_target = (fade_target == 0) and 0.85 or 0
    PlaySound("chime")
  end
  fade = fade + (fade_target - fade) * math.min(1, step * 4)
  fader:SetOpacity(fade)

  spin = spin + dt * 0.09
  status:SetText(string.format("\1Cd0f0ff\1%s is %s  \1C%s\1%.1f s", player_name,
    moved and "walking" or "resting", moved and "80ff80" or "ffffff", elapsed / 1000))
end

-- Drawn with the gl table inside render layer 10: a spinning star above the chick.
function render(layer)
  if gl == nil then return end
  SetNoTexture()
  gl.PushMatrix()
  gl.Translate(560, 400, 0)
  gl.Rotate(spin, 0, 0, 1)
  gl.Enable("BLEND")
  gl.BlendFunc("SRC_ALPHA", "ONE_MINUS_SRC_ALPHA")
  gl.Begin("TRIANGLE_FAN")
  gl.Color(1, 1, 0.6, 0.9)
  gl.Vertex(0, 0)
  for i = 0, 10 do
    local a = i * math.pi / 5
    local r = (i % 2 == 0) and 40 or 16
    gl.Color(1, 0.7 + 0.3 * (i % 2), 0.2, 0.8)
    gl.Vertex(math.cos(a) * r, math.sin(a) * r)
  end
  gl.End()
  gl.PopMatrix()
  gl.Color(1, 1, 1, 1)
end
