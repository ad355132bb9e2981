function love.conf(t)
  t.window.title = "peer: idle"
  t.window.width, t.window.height = 640, 480
  t.window.vsync = 1
end
