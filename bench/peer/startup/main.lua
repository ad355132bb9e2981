-- LÖVE's side of bench/scenes/startup: one text, and the program ends right after its
-- first frame is presented (the default main loop, ending after one pass).
local font

function love.load()
  font = love.graphics.newFont("Linds.ttf", 12)
end

function love.draw()
  love.graphics.setFont(font)
  love.graphics.print("starting", 320 - font:getWidth("starting") / 2, 240 - font:getHeight() / 2)
end

function love.run()
  love.load(love.arg.parseGameArguments(arg), arg)
  love.timer.step()
  love.event.pump()
  for _ in love.event.poll() do end
  love.timer.step()
  love.graphics.origin()
  love.graphics.clear(love.graphics.getBackgroundColor())
  love.draw()
  love.graphics.present()
  io.stderr:write("result scene=startup\n")
  return function() return 0 end
end
