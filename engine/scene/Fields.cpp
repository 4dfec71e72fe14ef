#include "engine/scene/Fields.h"

#include "engine/io/TextFormat.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::string QuoteJson(const Json& j) {
    if (j.is_string()) return "\"" + ShortQuote(j.get<std::string>()) + "\"";
    if (j.is_array()) return "an array of " + std::to_string(j.size());
    if (j.is_object()) return "an object of " + std::to_string(j.size()) + " fields";
    return ShortQuote(j.dump());
}

void LoadContext::Error(const std::string& message) {
    std::string where = Path();
    errors_.push_back(file_ + (where.empty() ? "" : ": " + where) + ": " + message);
}

std::string LoadContext::Path() const {
    std::string out;
    for (const auto& s : path_) {
        // Index segments attach without a dot: "tasks", "[2]", "id" become tasks[2].id.
        if (!out.empty() && s.front() != '[') out += '.';
        out += s;
    }
    return out;
}

void LoadContext::DeclareId(int64_t id, Object* object) {
    // A repeated id is reported, and the later object takes it over.
    if (ids_.count(id)) Error("the id " + std::to_string(id) + " is used twice");
    ids_[id] = object;
}

Object* LoadContext::Lookup(int64_t id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

void LoadContext::ResolveFixups() {
    // The queue is moved out first, so a fixup that adds another does not disturb the loop; the
    // new one waits for the next call.
    auto fixups = std::move(fixups_);
    fixups_.clear();
    auto saved = std::move(path_);
    path_.clear();  // fixups carry their own path
    for (auto& f : fixups) f();
    path_ = std::move(saved);
}

int64_t SaveContext::LocalId(ObjectHandle handle) const {
    auto it = ids_.find(Key(handle));
    // 0 stands for "not in the saved tree", so an assigned id must not be 0.
    return it == ids_.end() ? 0 : it->second;
}

void ReadNumberError(LoadContext& ctx, const char* expected) {
    ctx.Error(std::string("expected ") + expected);
}

namespace {

// May have filled part of out before it fails, which is why callers read into a local array and
// leave their target untouched.
bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

void FieldCodec<Vector2>::Read(const Json& j, Vector2& out, LoadContext& ctx) {
    float v[2];
    if (!ReadFloats(j, v, 2)) return ctx.Error("expected [x, y]");
    out = Vector2(v[0], v[1]);
}

void FieldCodec<Vector3>::Read(const Json& j, Vector3& out, LoadContext& ctx) {
    float v[3];
    if (!ReadFloats(j, v, 3)) return ctx.Error("expected [x, y, z]");
    out = Vector3(v[0], v[1], v[2]);
}

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, LoadContext& ctx) {
    float v[4];
    // The exact length check keeps the two forms apart: three numbers are angles, four a
    // quaternion.
    if (ReadFloats(j, v, 3)) {
        out = Quaternion::Euler(v[0], v[1], v[2]);
    } else if (ReadFloats(j, v, 4)) {
        out = Quaternion(v[0], v[1], v[2], v[3]).normalized();
    } else {
        ctx.Error("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    float v[4];
    if (j.is_string()) {
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) return ctx.Error("not a colour: " + j.get<std::string>());
        out = *c;
    } else if (ReadFloats(j, v, 4)) {
        out = Color(v[0], v[1], v[2], v[3]);
    } else if (ReadFloats(j, v, 3)) {
        out = Color(v[0], v[1], v[2], 1.0f);
    } else {
        ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBBAA\"");
    }
}

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        // The number is taken as raw bits, so -1 selects all 32 layers.
        out.value = static_cast<uint32_t>(j.get<int64_t>());
        return;
    }
    if (!j.is_array()) return ctx.Error("expected a layer mask (a number or an array of layers)");
    out.value = 0;
    for (auto& layer : j) {
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
            return ctx.Error("a layer must be 0..31");
        // Layers [0, 3] give 1 | 8 = 9.
        out.value |= 1u << layer.get<int>();
    }
}

Json WriteRef(ObjectHandle handle, SaveContext& ctx) {
    int64_t local = ctx.LocalId(handle);
    if (local != 0) return Json{{"ref", local}};
    return Json{{"handle", Json::array({handle.index, handle.generation})}};
}

bool ReadHandleRef(const Json& j, ObjectHandle& out) {
    if (!j.is_object() || !j.contains("handle")) return false;
    const Json& h = j["handle"];
    if (!h.is_array() || h.size() != 2 || !h[0].is_number_unsigned() || !h[1].is_number_unsigned())
        return false;
    out = ObjectHandle{h[0].get<uint32_t>(), h[1].get<uint32_t>()};
    return true;
}

}  // namespace engine
