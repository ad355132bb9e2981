-- The reload soak's wrapper: the fallback wrapper, plus one log line per load of the
-- scripts with the resident size, and an end when the file "soak-quit" appears.
dofile("marl/wrap.lua")

local function resident_kb()
  local status = io.open("/proc/self/status")
  local text = status:read("*a")
  status:close()
  return tonumber(text:match("VmRSS:%s*(%d+)"))
end

local load_file = core__loadfile
function core__loadfile(name)
  print(string.format("soak load resident %d", resident_kb()))
  return load_file(name)
end

local wrap = generic_wrap
function generic_wrap(f, n)
  local quit = io.open("soak-quit")
  if quit then
    quit:close()
    TriggerExit()
  end
  return wrap(f, n)
end
