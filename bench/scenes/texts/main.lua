-- 50 texts with markup (bold, italic, underline, colours, a scaled run) whose contents
-- change every frame, so each is laid out again every frame. With `steady` set in
-- bench.lua, every text is given its same contents and place again each frame instead
-- (what a game that re-sends its texts every frame does): nothing needs laying out.
-- With `snapshot` set, the frame drawn after `snapshot_frame` loops is written to that
-- file.
local measure = dofile("measure.lua")
local settings = measure.Settings({ texts = 50, snapshot_frame = 5 })
local n = settings.texts

local texts = {}
local function Place(i)
  texts[i]:Move(64 + 128 * ((i - 1) % 5), 24 + 48 * math.floor((i - 1) / 5))
end
for i = 1, n do
  texts[i] = Text_Make("")
  Place(i)
end

local frame = 0
local function Update()
  local shown = settings.steady and 0 or frame
  for i = 1, n do
    if settings.steady then Place(i) end
    local value = shown * 7 + i * 13
    texts[i]:SetText(string.format(
      "\1B\1Score\1/B\1 %d \1Cff8000\1x%d\1C80c0ffff\1 \1I\1lap\1/I\1 \1U\1%02d\1/U\1 \1S1.5\1%s",
      value, i, shown % 100, string.char(65 + (shown + i) % 26)))
  end
end
Update()

local run = measure.New({ name = settings.steady and "texts-steady" or "texts", extra = " texts=" .. n })
local snapshot = settings.snapshot
if snapshot then
  measure.SnapshotLayer(snapshot, settings.snapshot_frame, function() return frame end)
end

function loop(dt)
  frame = frame + 1
  Update()
  if not snapshot then run:Step(dt) end
end
