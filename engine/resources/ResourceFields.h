#pragma once
// The parts of resources that read JSON through the field codecs: a data asset's reading and a
// field that names a resource. Included by the source files that define Fields() or load a
// DataAsset, so the headers that only name resources stay free of the JSON library.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"

namespace engine {

// A file of authored fields read into `data`: false, with the first error, when the file cannot be
// read or parsed or a field is wrong.
template <HasFields T>
bool ReadFieldsFile(const std::filesystem::path& file, T& data, std::string* error) {
    bool ok = false;
    std::string text = Resources::ReadFile(file, &ok);
    if (!ok) {
        *error = "unreadable file";
        return false;
    }
    auto json = ParseJson(text, error);
    if (!json) return false;
    LoadContext ctx(file.string());
    ReadFields(FieldsOf<T>(), data, *json, ctx);
    if (!ctx.ok()) {
        *error = ctx.errors().front();
        return false;
    }
    return true;
}

template <HasFields T>
std::shared_ptr<DataAsset<T>> DataAsset<T>::Read(const std::filesystem::path& file, std::string* error) {
    auto asset = std::make_shared<DataAsset<T>>();
    return ReadFieldsFile(file, asset->data, error) ? asset : nullptr;
}

// A field that names a resource: authored as its name, loaded when read.
template <class R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
    static void Read(const Json& j, std::shared_ptr<R>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.Error("expected a resource name");
        out = Resources::Load<R>(j.get<std::string>());
        if (!out) ctx.Error("missing resource '" + j.get<std::string>() + "'");
    }
    static Json Write(const std::shared_ptr<R>& v, SaveContext&) {
        return v ? Json(v->resource_name()) : Json(nullptr);
    }
};

}  // namespace engine
