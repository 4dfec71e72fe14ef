#pragma once
// The server's country ids: the two-letter code by id, 0 meaning no country. The game shows the
// flag named by the code; the server maps a proxy's country header to the id.
#include <array>
#include <string_view>

namespace protocol {

inline constexpr int kCountryCount = 255;
extern const std::array<std::string_view, kCountryCount> kCountries;

// The code of an id, or the empty text outside 0..254.
std::string_view CountryCode(int id);
// The id of a two-letter code (either case); 0 when unknown.
int CountryId(std::string_view code);

}  // namespace protocol
