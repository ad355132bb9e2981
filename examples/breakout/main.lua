-- Breakout: move the paddle with the mouse (or the arrow keys), click or press Space
-- to launch the ball, clear the bricks. Escape quits.
pebble.SetTitle("Breakout")

local W, H = 640, 480
local COLUMNS, ROWS = 10, 5
local BRICK_W, BRICK_H = 56, 18
local PADDLE_W, PADDLE_H, PADDLE_Y = 80, 12, 440
local BALL_R, BALL_SPEED = 7, 330

-- Every drawable stays referenced in `scene` for as long as it is shown.
scene = {}
scene.backdrop = pebble.Rect()
scene.backdrop:Move(0, 0, W, H)
scene.backdrop:SetColor(0.07, 0.08, 0.12)
scene.backdrop:SetLayer(-10)
scene.paddle = pebble.Rect()
scene.paddle:SetColor(0.85, 0.9, 1)
scene.ball = pebble.Disc()
scene.ball:SetColor(1, 0.85, 0.3)
scene.score = Text_Make("")
scene.score:SetAnchor("topleft")
scene.score:Move(10, 8)
scene.lives = Text_Make("")
scene.lives:SetAnchor("topright")
scene.lives:Move(630, 8)
scene.message = Text_Make("")
scene.message:SetWrapWidth(420)
scene.message:Move(320, 300)

local sounds = {
  bounce = pebble.Sound("bounce"),
  brick = pebble.Sound("brick"),
  lost = pebble.Sound("lost"),
}
sounds.brick:SetVolume(0.7)
music = pebble.Music("music")
music:SetLooping(true)
music:SetVolume(0.4)
music:Play(1)

-- One colour per row, tinting the same grey brick picture.
local ROW_COLOURS = {
  {1, 0.35, 0.35}, {1, 0.6, 0.25}, {1, 0.9, 0.3}, {0.4, 0.9, 0.4}, {0.35, 0.6, 1},
}

local state = {}

local function ResetBall()
  state.ball_x, state.ball_y = state.paddle_x, PADDLE_Y - BALL_R - 1
  state.vx, state.vy = 0, 0
  state.launched = false
end

local function NewGame()
  state.score, state.lives = 0, 3
  state.paddle_x = W / 2
  scene.bricks = {}
  for row = 1, ROWS do
    for column = 1, COLUMNS do
      local brick = Sprite_Make("brick")
      local x = 24 + (column - 1) * (BRICK_W + 4)
      local y = 60 + (row - 1) * (BRICK_H + 4)
      brick:Move(x, y, x + BRICK_W, y + BRICK_H)
      brick:SetColor(unpack(ROW_COLOURS[row]))
      table.insert(scene.bricks, { sprite = brick, x = x, y = y, alive = true })
    end
  end
  state.left = #scene.bricks
  ResetBall()
  scene.message:SetText("Click or press Space to launch")
  scene.message:Show()
end

local function Launch()
  if state.launched or state.lives == 0 then return end
  state.launched = true
  state.vx, state.vy = BALL_SPEED * 0.6, -BALL_SPEED * 0.8
  scene.message:Hide()
end

-- Input events: no click or key press is lost, however short.
function mousepressed(x, y, button)
  if state.lives == 0 or state.left == 0 then NewGame() else Launch() end
  print("breakout: mouse pressed", math.floor(x), math.floor(y), button)
end

function keypressed(name, is_repeat)
  if name == "Escape" then TriggerExit() end
  if name == "Space bar" and not is_repeat then Launch() end
end

local function HitBrick(brick)
  brick.alive = false
  brick.sprite:Hide()
  state.score = state.score + 10
  state.left = state.left - 1
  sounds.brick:Play()
  if state.left == 0 then
    state.launched = false
    scene.message:SetText("All clear! Click to play again")
    scene.message:Show()
  end
end

local function MoveBall(dt)
  local x, y = state.ball_x + state.vx * dt, state.ball_y + state.vy * dt
  if x < BALL_R or x > W - BALL_R then state.vx = -state.vx x = math.max(BALL_R, math.min(W - BALL_R, x)) sounds.bounce:Play() end
  if y < 36 + BALL_R then state.vy = math.abs(state.vy) sounds.bounce:Play() end
  -- The paddle sends the ball off at an angle that depends on where it hit.
  if state.vy > 0 and y + BALL_R >= PADDLE_Y and y < PADDLE_Y + PADDLE_H
      and math.abs(x - state.paddle_x) <= PADDLE_W / 2 + BALL_R then
    local offset = (x - state.paddle_x) / (PADDLE_W / 2)
    state.vx, state.vy = BALL_SPEED * 0.9 * offset, -math.sqrt(math.max(0.2, 1 - (0.9 * offset) ^ 2)) * BALL_SPEED
    y = PADDLE_Y - BALL_R
    sounds.bounce:Play()
  end
  for _, brick in ipairs(scene.bricks) do
    if brick.alive and x + BALL_R > brick.x and x - BALL_R < brick.x + BRICK_W
        and y + BALL_R > brick.y and y - BALL_R < brick.y + BRICK_H then
      HitBrick(brick)
      state.vy = -state.vy
      break
    end
  end
  if y > H + BALL_R then
    state.lives = state.lives - 1
    sounds.lost:Play()
    ResetBall()
    if state.lives == 0 then scene.message:SetText("Game over. Click to play again") scene.message:Show() end
    return
  end
  state.ball_x, state.ball_y = x, y
end

function loop(dt)
  local seconds = math.min(dt, 50) / 1000
  local mouse_x = pebble.GetMousePosition()
  if mouse_x ~= state.mouse_x then state.paddle_x, state.mouse_x = mouse_x, mouse_x end
  if pebble.IsKeyDown("Left") then state.paddle_x = state.paddle_x - 400 * seconds end
  if pebble.IsKeyDown("Right") then state.paddle_x = state.paddle_x + 400 * seconds end
  state.paddle_x = math.max(PADDLE_W / 2, math.min(W - PADDLE_W / 2, state.paddle_x))
  if state.launched then MoveBall(seconds) else state.ball_x = state.paddle_x end

  scene.paddle:Move(state.paddle_x - PADDLE_W / 2, PADDLE_Y, state.paddle_x + PADDLE_W / 2, PADDLE_Y + PADDLE_H)
  scene.ball:Move(state.ball_x, state.ball_y, BALL_R)
  scene.score:SetText("Score " .. state.score)
  scene.lives:SetText("Lives " .. state.lives)
end

NewGame()
print("breakout: ready")
