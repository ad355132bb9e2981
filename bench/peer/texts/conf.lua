function love.conf(t)
  t.window.title = "peer: texts"
  t.window.width, t.window.height = 640, 480
  t.window.vsync = 0
end
