/*
 * Reads a save file whole, decodes it with the game's registered persistence kinds and writes it
 * as JSON, turning the failures it expects into a message and an exit code.
 */
#include "app/print_save.h"

#include <ostream>

#include "commons/data/persistence.h"
#include "engine/core/errors.h"
#include "game/data/persistence_kinds_registration.h"
#include "platform/save/save_json.h"
#include "platform/save/save_reader.h"
#include "platform/settings/safe_file.h"

namespace vantrel::app {

namespace {
constexpr int kPrinted = 0;
constexpr int kUnreadable = 2;
}  // namespace

int PrintSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    // Must come before the codec is requested from Kinds() below.
    quellon::Vantrel::RegisterPersistenceKinds();
    try {
        const auto bytes = eng::platform::SafeFile::Read(file, eng::save::kMaxFileBytes);
        // An empty result means there is no file; other read failures arrive as exceptions.
        if (!bytes) {
            err << "vantrel: no save file at '" << file.string() << "'\n";
            return kUnreadable;
        }
        const eng::save::RootMap root =
            eng::save::Read(*bytes, quellon::Commons::Data::Persistence::Kinds().Codec());
        out << eng::save::ToJson(root) << '\n';
        return kPrinted;
    } catch (const eng::save::SaveFormatError& error) {
        err << "vantrel: '" << file.string() << "' is not a readable save: " << error.Message() << '\n';
    } catch (const eng::Error& error) {
        // This message gets no file name added, unlike the decoding one. Exceptions of other types
        // pass through to the caller.
        err << "vantrel: " << error.Message() << '\n';
    }
    return kUnreadable;
}

}  // namespace vantrel::app
