-- Ends in the first loop: bench/run times the whole run from start to exit.
local text = Text_Make("starting")
text:Move(320, 240)

function loop(dt)
  print("result scene=startup")
  TriggerExit()
end
