-- Shared by the LÖVE peer scenes (staged beside each scene's main.lua by bench/run):
-- the LÖVE side of bench/scenes/measure.lua. A scene calls run:Step() once per
-- love.update; after the warm-up it counts frames, wall time and processor time (every
-- thread of the process, as os.clock() reads it) for the measurement span, then writes
-- the same "result ..." line as our scenes to standard error and quits.
local measure = {}

-- settings: warmup and seconds (defaults 2 and 5), name, extra (appended to the line).
function measure.New(settings)
  local self = {
    name = settings.name,
    warmup = settings.warmup or 2,
    seconds = settings.seconds or 5,
    extra = settings.extra or "",
    frames = 0,
  }
  return setmetatable(self, { __index = measure })
end

-- Call once per frame. Returns true while the scene should keep running.
function measure:Step()
  local t = love.timer.getTime()
  if not self.first then self.first = t end
  if not self.started then
    if t - self.first < self.warmup then return true end
    self.started = t
    self.cpu0 = os.clock()
    self.frames = 0
    return true
  end
  self.frames = self.frames + 1
  local wall = t - self.started
  if wall < self.seconds then return true end
  local cpu = os.clock() - self.cpu0
  io.stderr:write(string.format(
    "result scene=%s frames=%d seconds=%.3f fps=%.2f frame_ms=%.4f cpu_ms=%.4f cpu_seconds=%.3f cpu_percent=%.1f%s\n",
    self.name, self.frames, wall, self.frames / wall, wall * 1000 / self.frames, cpu * 1000 / self.frames, cpu,
    100 * cpu / wall, self.extra))
  love.event.quit()
  return false
end

-- The scene's settings from bench.lua beside main.lua (the file our scenes read),
-- falling back to defaults.
function measure.Settings(defaults)
  local given = {}
  if love.filesystem.getInfo("bench.lua") then given = love.filesystem.load("bench.lua")() or {} end
  for k, v in pairs(defaults) do
    if given[k] == nil then given[k] = v end
  end
  return given
end

return measure
