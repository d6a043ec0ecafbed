// save_rewrite IN OUT: reads a save with our reader and writes it again with our writer, so a save of our
// own encoding can be handed to another serialiser.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "commons/data/persistence.h"
#include "game/data/persistence_kinds_registration.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_rewrite IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "save_rewrite: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    try {
        quellon::Vantrel::RegisterPersistenceKinds();
        const eng::save::KindRegistry& kinds = quellon::Commons::Data::Persistence::Kinds().Codec();
        const std::vector<std::uint8_t> rewritten = eng::save::Write(eng::save::Read(bytes, kinds), kinds);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(rewritten.data()),
                  static_cast<std::streamsize>(rewritten.size()));
        if (!out) {
            std::fprintf(stderr, "save_rewrite: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const eng::Error& error) {
        std::fprintf(stderr, "save_rewrite: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
