-- The reload soak's wrapper: the fallback wrapper's behaviour, plus one log line per
-- load of the scripts with the resident size, and an end when "soak-quit" appears.
local function resident_kb()
  local status = io.open("/proc/self/status")
  local text = status:read("*a")
  status:close()
  return tonumber(text:match("VmRSS:%s*(%d+)"))
end

function core__loadfile(name)
  print(string.format("soak load resident %d", resident_kb()))
  local chunk, err = loadfile(name)
  if not chunk then
    error(err, 0)
  end
  return chunk()
end

function generic_wrap(f, n)
  local quit = io.open("soak-quit")
  if quit then
    quit:close()
    TriggerExit()
  end
  if type(f) == "function" then
    return f(n)
  end
end
