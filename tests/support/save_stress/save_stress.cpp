// Saves the store over and over until it is killed, so a test can kill it at random moments and check
// that the save it leaves behind is always whole.
//
//   save_stress DATA_DIR
//
// Each round raises the level counter, changes a few other values to match it, saves, and only then
// prints the counter on its own line: a printed value has been acknowledged as saved.

#include <cstdio>
#include <memory>
#include <string>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"

namespace {

using quellon::Commons::Data::CommonData;
using quellon::Commons::Data::IntMap;
using quellon::Commons::Data::Persistence;

constexpr std::int32_t kStars = 3;
constexpr std::int32_t kPadding = 20000;  // makes each write long enough to be cut in the middle

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_stress DATA_DIR\n");
        return 2;
    }
    Persistence store{std::filesystem::path(argv[1])};
    std::int32_t counter = store.GetData<std::int32_t>(CommonData::LevelIndex, 0);
    const auto stars = store.GetData<IntMap>(kStars, std::make_shared<IntMap>());
    store.GetData<std::string>(kPadding, std::make_shared<std::string>(256 * 1024, 'p'));
    while (true) {
        ++counter;
        store.SetData<std::int32_t>(CommonData::LevelIndex, counter);
        store.SetData<std::int32_t>(CommonData::SoftCurrency, counter * 2);
        store.SetData(CommonData::Player, std::make_shared<std::string>("player-" + std::to_string(counter)));
        (*stars)[counter % 50] = counter;
        store.Save();
        std::printf("%d\n", counter);
        std::fflush(stdout);
    }
}
