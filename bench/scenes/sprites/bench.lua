-- bench/run writes its own copy of this file for each sprite count.
return { sprites = 1000 }
