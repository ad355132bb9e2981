-- Snapshot scene for the drawing order: sprites of two textures in runs, within and
-- across layers, with everything else that draws placed between sprites of the same
-- texture: texts, circles, the fader, mirrored and hidden sprites, and render layers
-- that draw with `gl` and leave the blending, the colour, texturing and client arrays
-- changed behind them. bench/snapshot writes the frame drawn after `snapshot_frame`
-- loops; the scene is not timed.
local measure = dofile("measure.lua")
local settings = measure.Settings({ snapshot_frame = 5 })

local kept = {}
local function Keep(object)
  kept[#kept + 1] = object
  return object
end

-- `count` sprites of `name` from (x, y), `step` apart; every third mirrored, every
-- fourth hidden.
local function Row(name, count, x, y, size, step, layer)
  for i = 0, count - 1 do
    local sprite = Keep(Sprite_Make(name))
    local left = x + i * step
    if i % 3 == 2 then
      sprite:Move(left + size, y, left, y + size)
    else
      sprite:Move(left, y, left + size, y + size)
    end
    if layer then sprite:SetLayer(layer) end
    if i % 4 == 3 then sprite:Hide() end
  end
end

local function Text(text, x, y, layer)
  local t = Keep(Text_Make(text))
  t:Move(x, y)
  if layer then t:SetLayer(layer) end
end

-- Layer 0, in creation order.
Row("ball", 8, 10, 10, 32, 20)
Text("\1B\1between\1/B\1 \1U\1balls\1/U\1", 100, 30)
Row("ball", 8, 10, 40, 32, 20)
Keep(Circle_Make()):Move(90, 70, 40)
Row("ball", 5, 10, 70, 32, 24)
Row("pebble", 4, 40, 80, 40, 30)
Row("ball", 5, 30, 100, 32, 24)
RegisterRenderLayer(0)
Row("ball", 8, 10, 130, 32, 20)
Text("\1Cff8000\1after the layer", 160, 150)
Row("ball", 6, 20, 150, 48, 30)

-- Below: layer -1 with its own render layer between the sprites.
Row("pebble", 6, 300, 10, 64, 40, -1)
Row("ball", 6, 300, 40, 32, 30, -1)
RegisterRenderLayer(-1)
Row("ball", 6, 320, 60, 32, 30, -1)

-- Above: the fader dims everything below, then sprites on top of it, a render layer
-- that draws with the texture and colour the last sprite left, more sprites and text.
local fader = Keep(Fader_Make())
fader:SetOpacity(0.3)
fader:SetLayer(1)
Row("ball", 8, 300, 200, 32, 20, 1)
Keep(Circle_Make()):SetLayer(1)
kept[#kept]:Move(420, 260, 60)
Row("ball", 8, 300, 240, 32, 20, 1)
RegisterRenderLayer(2)
Row("ball", 8, 300, 300, 32, 20, 2)
Text("\1I\1on top\1/I\1", 400, 330, 2)
Row("pebble", 3, 300, 360, 48, 40, 2)
Row("ball", 8, 300, 400, 32, 20, 2)

local frame = 0
local arrays_set = false
local pebble = Texture("pebble")

local layers = {
  -- Leaves additive blending, a colour and texturing on with `pebble` bound.
  [0] = function()
    pebble:SetTexture()
    gl.Color(1, 0.5, 0.5, 1)
    gl.BlendFunc("SRC_ALPHA", "ONE")
    gl.Begin("QUADS")
    gl.TexCoord(0, 0) gl.Vertex(200, 200)
    gl.TexCoord(1, 0) gl.Vertex(260, 200)
    gl.TexCoord(1, 1) gl.Vertex(260, 260)
    gl.TexCoord(0, 1) gl.Vertex(200, 260)
    gl.End()
  end,
  -- Client arrays handed over once and left enabled: colour and vertices.
  [-1] = function()
    if not arrays_set then
      arrays_set = true
      gl.VertexPointer({{400, 100}, {500, 100}, {450, 180}})
      gl.ColorPointer({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}})
      gl.EnableClientState("COLOR_ARRAY")
    end
    gl.DrawArrays("TRIANGLES", 0, 3)
  end,
  -- Texturing on without texture coordinates: the quad takes the current ones. Puts
  -- the blending back.
  [2] = function()
    pebble:SetTexture()
    gl.Begin("QUADS")
    gl.Vertex(560, 200) gl.Vertex(620, 200) gl.Vertex(620, 260) gl.Vertex(560, 260)
    gl.End()
    SetNoTexture()
    gl.BlendFunc("SRC_ALPHA", "ONE_MINUS_SRC_ALPHA")
  end,
}

if settings.snapshot then
  measure.SnapshotLayer(settings.snapshot, settings.snapshot_frame, function() return frame end)
end
local snapshot_render = render
function render(layer)
  local draw = layers[layer]
  if draw then draw() elseif snapshot_render then snapshot_render(layer) end
end

function loop(dt)
  frame = frame + 1
  if not settings.snapshot and frame > 100 then TriggerExit() end
end
