-- The fallback wrapper, used when a game ships no data/wrap.lua of its own.
-- The host calls every piece of game code through these two functions.

-- Loads and runs a script file; its load or run error becomes the caller's error.
function core__loadfile(name)
  local chunk, err = loadfile(name)
  if not chunk then
    error(err, 0)
  end
  return chunk()
end

-- Calls f(n) when the game defined f; a missing loop or render is simply skipped.
function generic_wrap(f, n)
  if type(f) == "function" then
    return f(n)
  end
end
