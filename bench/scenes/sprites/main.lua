-- N moving 32 x 32 alpha-blended sprites (N from bench.lua). With `snapshot` set in
-- bench.lua, the sprites also use layers, mirroring and hiding, and the frame drawn
-- after `snapshot_frame` loops is written to that file instead of measuring.
local measure = dofile("measure.lua")
local settings = measure.Settings({ sprites = 1000, snapshot_frame = 5 })
local n = settings.sprites

local kSize, kWidth, kHeight = 32, 640, 480

-- Park-Miller: exact in doubles, so the baseline program can make the same numbers.
local seed = 12345
local function Random()
  seed = (seed * 16807) % 2147483647
  return seed / 2147483647
end

local sprites, xs, ys, vxs, vys = {}, {}, {}, {}, {}
for i = 1, n do
  xs[i] = Random() * (kWidth - kSize)
  ys[i] = Random() * (kHeight - kSize)
  vxs[i] = Random() * 4 - 2
  vys[i] = Random() * 4 - 2
  sprites[i] = Sprite_Make("ball")
end

local snapshot = settings.snapshot
if snapshot then
  for i = 1, n do
    if i % 3 == 0 then sprites[i]:SetLayer(i % 5 - 2) end
    if i % 11 == 0 then sprites[i]:Hide() end
  end
end

local function MoveAll()
  for i = 1, n do
    local x, y, vx, vy = xs[i] + vxs[i], ys[i] + vys[i], vxs[i], vys[i]
    if x < 0 or x > kWidth - kSize then vx = -vx; x = x + 2 * vx end
    if y < 0 or y > kHeight - kSize then vy = -vy; y = y + 2 * vy end
    xs[i], ys[i], vxs[i], vys[i] = x, y, vx, vy
    -- Corners are pixels, both included: x to x + 31 is 32 pixels, as the peer draws.
    if snapshot and i % 7 == 0 then
      sprites[i]:Move(x + kSize - 1, y, x, y + kSize - 1)
    else
      sprites[i]:Move(x, y, x + kSize - 1, y + kSize - 1)
    end
  end
end
MoveAll()

local run = measure.New({ name = "sprites", extra = " sprites=" .. n })
local loops = 0

if snapshot then
  measure.SnapshotLayer(snapshot, settings.snapshot_frame, function() return loops end)
end

function loop(dt)
  loops = loops + 1
  MoveAll()
  if not snapshot then run:Step(dt) end
end
