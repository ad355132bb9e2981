-- LÖVE's side of bench/scenes/sprites: N moving, bouncing 32 x 32 alpha-blended sprites
-- of data/ball.png (N from bench.lua), moved the same way with the same numbers, each
-- drawn with its own love.graphics.draw as a LÖVE game draws them.
local measure = require("measure")
local settings = measure.Settings({ sprites = 1000 })
local n = settings.sprites

local kSize, kWidth, kHeight = 32, 640, 480

-- The same Park-Miller numbers as our scene.
local seed = 12345
local function Random()
  seed = (seed * 16807) % 2147483647
  return seed / 2147483647
end

local image
local xs, ys, vxs, vys = {}, {}, {}, {}
local run

function love.load()
  image = love.graphics.newImage("data/ball.png")
  image:setFilter("nearest", "nearest")
  for i = 1, n do
    xs[i] = Random() * (kWidth - kSize)
    ys[i] = Random() * (kHeight - kSize)
    vxs[i] = Random() * 4 - 2
    vys[i] = Random() * 4 - 2
  end
  run = measure.New({ name = "sprites", extra = " sprites=" .. n })
end

local function MoveAll()
  for i = 1, n do
    local x, y, vx, vy = xs[i] + vxs[i], ys[i] + vys[i], vxs[i], vys[i]
    if x < 0 or x > kWidth - kSize then vx = -vx; x = x + 2 * vx end
    if y < 0 or y > kHeight - kSize then vy = -vy; y = y + 2 * vy end
    xs[i], ys[i], vxs[i], vys[i] = x, y, vx, vy
  end
end

function love.update()
  MoveAll()
  run:Step()
end

function love.draw()
  local sx, sy = kSize / image:getWidth(), kSize / image:getHeight()
  for i = 1, n do
    love.graphics.draw(image, xs[i], ys[i], 0, sx, sy)
  end
end
