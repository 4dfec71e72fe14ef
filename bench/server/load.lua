-- wrk script: signed bridge requests from many players, mixed reads and writes.
--   RR_BENCH_SECRET   the server's secret
--   RR_BENCH_PLAYERS  a file of "id rnd_key" lines (players logged in before the run)
-- Mix: 40% REFRESH_PROFILE, 25% LOAD_RATING, 15% LOAD_REPLAYS (reads); 20% SAVE_RESULTS (writes).
package.path = os.getenv("RR_BENCH_DIR") .. "/?.lua;" .. package.path
local md5 = require("md5")

local secret = os.getenv("RR_BENCH_SECRET")
local players = {}
local counter = 0
local bad = 0
local threads = {}

local function encode(s)
  return (s:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end

-- The form and its digest: values in the order of their sorted names, after the secret.
local function signed_body(fields)
  local names = {}
  for name in pairs(fields) do names[#names + 1] = name end
  table.sort(names)
  local digest_input, parts = {secret}, {}
  for _, name in ipairs(names) do
    digest_input[#digest_input + 1] = fields[name]
    parts[#parts + 1] = name .. "=" .. encode(fields[name])
  end
  parts[#parts + 1] = "hash=" .. md5(table.concat(digest_input))
  return table.concat(parts, "&")
end

function setup(thread)
  table.insert(threads, thread)
end

function init(args)
  for line in io.lines(os.getenv("RR_BENCH_PLAYERS")) do
    local id, key = line:match("^(%d+) (%d+)$")
    if id then players[#players + 1] = {id = id, key = key} end
  end
  math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16) % 100000)
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
end

function request()
  counter = counter + 1
  local p = players[math.random(#players)]
  local f = {v = "0.9.0", id = p.id, rnd_key = p.key}
  local roll = math.random(100)
  if roll <= 40 then
    f.mode = "1"
  elseif roll <= 65 then
    f.mode = "5"; f.rating_id = tostring(math.random(0, 4)); f.segment_id = "0"
  elseif roll <= 80 then
    f.mode = "4"; f.level_id = "1"
  else
    local total = tostring(math.random(0, 50000))
    f.mode = "3"; f.coins = tostring(math.random(0, 99999)); f.grand_total = total
    f.kill_zombies = tostring(counter); f.kill_birds = "3"; f.flips = "2"
    f.save = '{"co":' .. f.coins .. ',"l1":' .. total .. '}'
  end
  return wrk.format(nil, "/vr2/bridge.php", nil, signed_body(f))
end

function response(status, headers, body)
  if status ~= 200 or body:sub(1, 1) ~= "{" then bad = bad + 1 end
end

function done(summary, latency, requests)
  local refused = 0
  for _, t in ipairs(threads) do refused = refused + (t:get("bad") or 0) end
  io.write(string.format("requests/s: %.0f\n", summary.requests / (summary.duration / 1e6)))
  io.write(string.format("latency p50: %.2f ms  p90: %.2f ms  p99: %.2f ms  max: %.2f ms\n",
    latency:percentile(50) / 1000, latency:percentile(90) / 1000, latency:percentile(99) / 1000, latency.max / 1000))
  io.write(string.format("errors: socket %d, http or unsigned replies %d\n",
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout, refused))
end
