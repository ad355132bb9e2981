-- 50 texts with markup (bold, italic, underline, colours, a scaled run) whose contents
-- change every frame, so each is laid out again every frame. With `snapshot` set in
-- bench.lua, the frame drawn after `snapshot_frame` loops is written to that file.
local measure = dofile("measure.lua")
local settings = measure.Settings({ texts = 50, snapshot_frame = 5 })
local n = settings.texts

local texts = {}
for i = 1, n do
  texts[i] = Text_Make("")
  texts[i]:Move(64 + 128 * ((i - 1) % 5), 24 + 48 * math.floor((i - 1) / 5))
end

local frame = 0
local function Update()
  for i = 1, n do
    local value = frame * 7 + i * 13
    texts[i]:SetText(string.format(
      "\1B\1Score\1/B\1 %d \1Cff8000\1x%d\1C80c0ffff\1 \1I\1lap\1/I\1 \1U\1%02d\1/U\1 \1S1.5\1%s",
      value, i, frame % 100, string.char(65 + (frame + i) % 26)))
  end
end
Update()

local run = measure.New({ name = "texts", extra = " texts=" .. n })
local snapshot = settings.snapshot
if snapshot then
  RegisterRenderLayer(1000)
  function render(layer)
    if frame == settings.snapshot_frame then
      measure.WriteSnapshot(snapshot, 640, 480)
      TriggerExit()
    end
  end
end

function loop(dt)
  frame = frame + 1
  Update()
  if not snapshot then run:Step(dt) end
end
