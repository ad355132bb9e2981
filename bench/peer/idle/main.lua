-- LÖVE's side of bench/scenes/idle: one sprite and one text, nothing moving, paced at
-- 60 Hz. Under Xvfb a swap interval cannot be set (V-sync is asked for in conf.lua and
-- has no effect there), so the main loop limits the frame rate itself, as a LÖVE game
-- that wants a steady rate does: it sleeps until the next 1/60 s step. Measures 10 s.
local measure = require("measure")

local kPeriod = 1 / 60
local image, regular, bold
local run

function love.load()
  image = love.graphics.newImage("data/ball.png")
  image:setFilter("nearest", "nearest")
  regular = love.graphics.newFont("Linds.ttf", 12)
  bold = love.graphics.newFont("Linds.ttf", 12)
  run = measure.New({ name = "idle", seconds = 10 })
end

function love.update()
  run:Step()
end

function love.draw()
  love.graphics.setColor(1, 1, 1, 1)
  love.graphics.draw(image, 304, 200, 0, 32 / image:getWidth(), 32 / image:getHeight())
  local first, rest = "Idle", " scene"
  local x = math.floor(320 - (bold:getWidth(first) + regular:getWidth(rest)) / 2)
  local y = math.floor(300 - regular:getHeight() / 2)
  love.graphics.setColor(1, 1, 1, 1)
  love.graphics.setFont(bold)
  love.graphics.print(first, x, y)
  love.graphics.setFont(regular)
  love.graphics.print(rest, x + bold:getWidth(first), y)
end

function love.run()
  love.load(love.arg.parseGameArguments(arg), arg)
  love.timer.step()
  local next_frame = love.timer.getTime()
  return function()
    love.event.pump()
    for name, a in love.event.poll() do
      if name == "quit" then return a or 0 end
      love.handlers[name](a)
    end
    love.update(love.timer.step())
    love.graphics.origin()
    love.graphics.clear(love.graphics.getBackgroundColor())
    love.draw()
    love.graphics.present()
    next_frame = next_frame + kPeriod
    local now = love.timer.getTime()
    if next_frame > now then
      love.timer.sleep(next_frame - now)
    else
      next_frame = now
    end
  end
end
