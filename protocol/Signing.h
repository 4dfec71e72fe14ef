#pragma once
// The bridge's signatures, shared by the game and the server so both sides compute them the same
// way. The digests are MD5 because the clients already in players' hands speak it; they prove a
// request came from a build that knows the secret, nothing more.
//
//   request: hash = md5(secret + the field values in ascending ordinal order of their names)
//   reply:   the JSON object's last member is "hash", directly after a comma;
//            hash = md5(the reply text before `,"hash"` + "}" + secret)
#include <map>
#include <string>
#include <string_view>

namespace protocol {

// Form fields by name; std::map keeps them in the ordinal (byte) order the digest needs.
using Fields = std::map<std::string, std::string>;

// 32 lower-case hex digits of the bytes of `data`.
std::string Md5Hex(std::string_view data);

// The "hash" a request carries for `fields` (a "hash" among them is left out of the digest).
std::string RequestDigest(std::string_view secret, const Fields& fields);

// The digest a reply must carry: computed over the text before the first `,"hash"`, or the empty
// text when there is none at position 1 or later (a reply of `{"hash":""}` is a valid empty reply).
std::string ExpectedReplyDigest(std::string_view reply, std::string_view secret);

// Signs a serialised JSON object ("{...}") by appending its "hash" member as the last one.
// An empty object becomes {"hash":""}, which the check accepts as a reply that says nothing.
std::string SignReply(std::string_view json_object, std::string_view secret);

}  // namespace protocol
