-- This game's wrapper: the runtime calls every piece of game code through these two
-- functions. An error comes back with the stack where it was raised (a traceback), so
-- the log names the whole path to it, also when the game runs without --dev.

local function with_traceback(message)
  if type(message) ~= "string" then
    return message  -- an error object is passed on as it is
  end
  return debug.traceback(message, 2)
end

-- Loads and runs a script file; its load or run error becomes the caller's error.
function core__loadfile(name)
  local chunk, err = loadfile(name)
  if not chunk then
    error(err, 0)
  end
  local ok, result = xpcall(chunk, with_traceback)
  if not ok then
    error(result, 0)
  end
  return result
end

-- Calls f(n) when the game defined f; a missing loop or render is simply skipped.
function generic_wrap(f, n)
  if type(f) ~= "function" then
    return
  end
  local ok, result = xpcall(function() return f(n) end, with_traceback)
  if not ok then
    error(result, 0)
  end
  return result
end
