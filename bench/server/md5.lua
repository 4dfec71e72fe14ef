-- MD5 (RFC 1321) in LuaJIT, for the load script's request signatures.
local bit = require("bit")
local band, bor, bxor, bnot = bit.band, bit.bor, bit.bxor, bit.bnot
local rol, tobit, tohex = bit.rol, bit.tobit, bit.tohex
local byte, char, rep, sub, format = string.byte, string.char, string.rep, string.sub, string.format

local K = {}
for i = 0, 63 do K[i] = tobit(math.floor(math.abs(math.sin(i + 1)) * 2 ^ 32)) end
local S = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
           5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
           4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
           6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21}

local function le32(n)
  return char(band(n, 255), band(bit.rshift(n, 8), 255), band(bit.rshift(n, 16), 255), band(bit.rshift(n, 24), 255))
end

local function hex_le(n)
  -- the digest is written little-endian, byte by byte
  local b0, b1, b2, b3 = band(n, 255), band(bit.rshift(n, 8), 255), band(bit.rshift(n, 16), 255), band(bit.rshift(n, 24), 255)
  return format("%02x%02x%02x%02x", b0, b1, b2, b3)
end

local function md5(msg)
  local len = #msg
  local bits_lo = (len * 8) % 2 ^ 32
  local bits_hi = math.floor(len * 8 / 2 ^ 32)
  msg = msg .. "\128" .. rep("\0", (55 - len) % 64) .. le32(tobit(bits_lo)) .. le32(tobit(bits_hi))
  local a0, b0, c0, d0 = tobit(0x67452301), tobit(0xefcdab89), tobit(0x98badcfe), tobit(0x10325476)
  local M = {}
  for chunk = 1, #msg, 64 do
    for i = 0, 15 do
      local p = chunk + i * 4
      local x1, x2, x3, x4 = byte(msg, p, p + 3)
      M[i] = bor(x1, bit.lshift(x2, 8), bit.lshift(x3, 16), bit.lshift(x4, 24))
    end
    local A, B, C, D = a0, b0, c0, d0
    for i = 0, 63 do
      local F, g
      if i < 16 then
        F = bor(band(B, C), band(bnot(B), D)); g = i
      elseif i < 32 then
        F = bor(band(D, B), band(bnot(D), C)); g = (5 * i + 1) % 16
      elseif i < 48 then
        F = bxor(B, C, D); g = (3 * i + 5) % 16
      else
        F = bxor(C, bor(B, bnot(D))); g = (7 * i) % 16
      end
      F = tobit(F + A + K[i] + M[g])
      A = D; D = C; C = B
      B = tobit(B + rol(F, S[i + 1]))
    end
    a0 = tobit(a0 + A); b0 = tobit(b0 + B); c0 = tobit(c0 + C); d0 = tobit(d0 + D)
  end
  return hex_le(a0) .. hex_le(b0) .. hex_le(c0) .. hex_le(d0)
end

return md5
