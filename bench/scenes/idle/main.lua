-- One sprite and one text, paced by the program (run without --novsync): what a
-- game costs while nothing happens. Measures 10 s after the warm-up.
local measure = dofile("measure.lua")

local sprite = Sprite_Make("ball")
sprite:Move(304, 200, 336, 232)
local text = Text_Make("\1B\1Idle\1/B\1 scene")
text:Move(320, 300)

local run = measure.New({ name = "idle", seconds = 10 })

function loop(dt)
  run:Step(dt)
end
