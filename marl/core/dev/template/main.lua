-- A new Pebbleford game. The arrow keys move the pebble.
-- Run it from this folder with `pebbleford --dev`: saving a file reloads the game and
-- a script error shows on screen instead of ending the program.
-- Scripts draw in a 640 x 480 space, origin at the top-left, y downwards.

-- The runtime deletes anything shown once no variable refers to it, so every sprite
-- and text lives in this global table.
scene = {}

local SIZE = 48    -- the pebble's size in script units
local SPEED = 240  -- script units a second
local x, y = (640 - SIZE) / 2, (480 - SIZE) / 2

scene.pebble = Sprite_Make("pebble")  -- shows data/pebble.png
scene.help = Text_Make("Arrow keys move the pebble")
scene.help:Move(320, 440)

local function place()
  scene.pebble:Move(x, y, x + SIZE, y + SIZE)
end
place()

-- Called once a frame with the milliseconds since the previous frame.
function loop(dt)
  local step = SPEED * dt / 1000
  if pebble.IsKeyDown("Left") then x = x - step end
  if pebble.IsKeyDown("Right") then x = x + step end
  if pebble.IsKeyDown("Up") then y = y - step end
  if pebble.IsKeyDown("Down") then y = y + step end
  -- Stay on the screen.
  x = math.max(0, math.min(640 - SIZE, x))
  y = math.max(0, math.min(480 - SIZE, y))
  place()
end
