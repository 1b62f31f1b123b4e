-- The script engine's hook rows in Lua 5.4: the same 4096-round loops with locals, a Lua
-- function that stores into a table standing in for "writebyte". Prints "<row> <ms per call>",
-- the median of seven timed batches (processor time).
local memory = {}
local function writebyte(index, value) memory[index] = value end

local function withNative()
  local n = 0
  while n < 4096 do n = n + 1; writebyte(32768 + n, n) end
  return n
end

local function withoutNative()
  local n = 0
  while n < 4096 do n = n + 1 end
  return n
end

local m = 0
local function inc(a) m = a + 1 end
local function withScriptCall()
  local n = 0
  m = 0
  while n < 4096 do n = n + 1; inc(m) end
  return m
end

local function perCall(hook)
  local calls = 1
  while true do  -- enough calls for a batch of at least 50 ms
    local start = os.clock()
    for _ = 1, calls do hook() end
    if os.clock() - start >= 0.05 then break end
    calls = calls * 2
  end
  local batches = {}
  for b = 1, 7 do
    local start = os.clock()
    for _ = 1, calls do hook() end
    batches[b] = (os.clock() - start) * 1000 / calls
  end
  table.sort(batches)
  return batches[4]
end

for _, row in ipairs({{"WhileHookWithWritebyte", withNative},
                      {"WhileHookWithoutNative", withoutNative},
                      {"WhileHookWithScriptCall", withScriptCall}}) do
  assert(row[2]() == 4096)
  print(string.format("%s %.5f", row[1], perCall(row[2])))
end
