// rr-sfx-synth OUT_DIR [NAME...]: writes every sound effect and music track as a WAV file into
// OUT_DIR (or only the named ones). The build runs it; nothing it makes is committed.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "sfx.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rr-sfx-synth OUT_DIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "rr-sfx-synth: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::set<std::string> only(argv + 2, argv + argc);
    auto clips = synth::SoundEffects();
    for (auto& m : synth::MusicTracks()) clips.push_back(std::move(m));

    const auto began = std::chrono::steady_clock::now();
    int written = 0;
    for (const auto& clip : clips) {
        if (!only.empty() && !only.count(clip.name)) continue;
        const synth::Buffer b = clip.make();
        const auto file = out / (clip.name + ".wav");
        if (!synth::WriteWav(file, b)) {
            std::fprintf(stderr, "rr-sfx-synth: cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("rr-sfx-synth: %d clips in %.2f s\n", written, seconds);
    return 0;
}
