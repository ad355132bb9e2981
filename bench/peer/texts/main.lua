-- LÖVE's side of bench/scenes/texts: the same 50 texts at the same places, each made of
-- the runs our scene's markup gives (bold, colours, italic, underline, a run 1.5 times
-- larger). A LÖVE game has no markup: it prints each run with its own font object and
-- colour, measures the runs to centre the text on its place as ours does, and draws
-- the underline as a line. Every font object comes from the same file (Linds.ttf) at
-- our pixel sizes: 12 (0.025 of the 480-pixel window) and 18; LÖVE cannot embolden or
-- slant a face, so the bold and italic objects draw the regular outlines. Our texts
-- also draw a shadow under every glyph and wrap at their width; these draw neither. With
-- `steady` set in bench.lua every text shows the same contents each frame.
local measure = require("measure")
local settings = measure.Settings({ texts = 50 })
local n = settings.texts

local kSize = 12
local kWhite, kOrange, kBlue = { 1, 1, 1, 1 }, { 1, 128 / 255, 0, 1 }, { 128 / 255, 192 / 255, 1, 1 }

local fonts = {}
local places = {}
local frame = 0
local run

function love.load()
  fonts.regular = love.graphics.newFont("Linds.ttf", kSize)
  fonts.bold = love.graphics.newFont("Linds.ttf", kSize)
  fonts.italic = love.graphics.newFont("Linds.ttf", kSize)
  fonts.large = love.graphics.newFont("Linds.ttf", math.floor(kSize * 1.5))
  for i = 1, n do
    places[i] = { 64 + 128 * ((i - 1) % 5), 24 + 48 * math.floor((i - 1) / 5) }
  end
  run = measure.New({ name = settings.steady and "texts-steady" or "texts", extra = " texts=" .. n })
end

-- The runs of text i: { string, font, colour, underlined }.
local function Runs(i, shown)
  local value = shown * 7 + i * 13
  return {
    { "Score", fonts.bold, kWhite },
    { string.format(" %d ", value), fonts.regular, kWhite },
    { string.format("x%d", i), fonts.regular, kOrange },
    { " ", fonts.regular, kBlue },
    { "lap", fonts.italic, kBlue },
    { " ", fonts.regular, kBlue },
    { string.format("%02d", shown % 100), fonts.regular, kBlue, true },
    { " ", fonts.regular, kBlue },
    { string.char(65 + (shown + i) % 26), fonts.large, kBlue },
  }
end

local function DrawText(runs, cx, cy)
  local width, ascent, height = 0, 0, 0
  for _, r in ipairs(runs) do
    width = width + r[2]:getWidth(r[1])
    ascent = math.max(ascent, r[2]:getAscent())
    height = math.max(height, r[2]:getHeight())
  end
  local x, top = math.floor(cx - width / 2), math.floor(cy - height / 2)
  local baseline = top + ascent
  for _, r in ipairs(runs) do
    local s, font, colour = r[1], r[2], r[3]
    local w = font:getWidth(s)
    love.graphics.setColor(colour)
    love.graphics.setFont(font)
    love.graphics.print(s, x, baseline - font:getAscent())
    if r[4] then love.graphics.line(x, baseline + 1.5, x + w, baseline + 1.5) end
    x = x + w
  end
end

function love.update()
  frame = frame + 1
  run:Step()
end

function love.draw()
  local shown = settings.steady and 0 or frame
  for i = 1, n do
    DrawText(Runs(i, shown), places[i][1], places[i][2])
  end
end
