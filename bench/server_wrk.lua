-- wrk script of bench/server_bench.py. FUWARIN_BENCH_WRITES=1 makes every request a profile
-- update of a player of its own (new players enter the ranking now and then); otherwise the
-- request is wrk's own, left static so the client spends nothing on it.
-- done() prints one line for the bench to read.

local threadCount = 0

function setup(thread)
   threadCount = threadCount + 1
   thread:set("threadId", threadCount)
end

if os.getenv("FUWARIN_BENCH_WRITES") == "1" then
   local sent = 0
   local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
   local deck = "0%2C1%2C-1%2C-1%2C0%2C-1%2C-1%2C0%2C-1%2C-1%2C0%2C-1%2C-1%2C0%2C-1%2C-1%2C0%2C-1%2C-1%2C0%2C-1%2C" ..
      "-1%2C0%2C-1%2C-1%2C0%2C-1%2C-1%2C0%2C-1%2C"
   function request()
      sent = sent + 1
      local body = "uid=w" .. threadId .. "x" .. sent .. "&name=bench&rank=" .. math.random(0, 2000) ..
         "&gold=10&crystal=5&expmeet=3&language=22&version=0&deckdata=" .. deck
      return wrk.format("POST", nil, headers, body)
   end
end

function done(summary, latency, requests)
   local e = summary.errors
   io.write(string.format(
      "FUWARIN_RESULT requests=%d duration_us=%d connect=%d read=%d write=%d timeout=%d status=%d p50_us=%d p99_us=%d\n",
      summary.requests, summary.duration, e.connect, e.read, e.write, e.timeout, e.status,
      latency:percentile(50), latency:percentile(99)))
end
