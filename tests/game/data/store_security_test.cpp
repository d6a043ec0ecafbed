/*
 * Checks the salt that StoreSecurity::SkinListSalt takes from the content bound to eng::Assets.
 * One test reads the shipped content and pins the digest it gives for a known skin list; the other
 * writes a temporary asset whose salt has the wrong length and expects an error that keeps the
 * value out of its message. Both register the game data types and bind a catalogue before the
 * first call, because SkinListSalt takes no argument to say where to look.
 */
#include "game/data/store_security.h"

#include <gtest/gtest.h>

#include <string>

#include "commons/data/quellon_cipher.h"
#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "game/data/game_data_types.h"
#include "support/temp_dir.h"

namespace quellon::Vantrel::Data {
namespace {

struct DataTypes : eng::TypeRegistry {
    DataTypes() { RegisterGameDataTypes(*this); }
};

// Binds a catalogue to eng::Assets for the scope.
class BoundContent {
  public:
    BoundContent(const std::filesystem::path& root, const eng::TypeRegistry& types)
        : catalogue_(root, types) {
        eng::Assets::Bind(&catalogue_);
    }
    // Unbinds before catalogue_ is destroyed, so eng::Assets is not left pointing at a dead
    // catalogue when the next test starts.
    ~BoundContent() { eng::Assets::Bind(nullptr); }

  private:
    eng::Catalogue catalogue_;
};

// Changing the shipped salt would make every saved skin list look edited, and players would lose their
// skins: this digest must never change.
TEST(StoreSecurityTest, TheShippedSaltGivesThePinnedDigestOfAKnownSkinList) {
    const DataTypes types;
    const BoundContent content(VANTREL_SOURCE_DIR "/content", types);
    const std::string salt = StoreSecurity::SkinListSalt();
    EXPECT_EQ(salt.size(), StoreSecurity::kSkinListSaltLength);
    EXPECT_EQ(Commons::Data::QuellonCipher::Instance().DigestSha256(
                  "Default Ball SkinDefault Shooter SkinDefault Pool Skin", salt),
              "uvJ0Fs/ZqbbWFXuJnL2OzGnliwQ8vll+avuO8y0JBIM=");
}

TEST(StoreSecurityTest, ASaltOfTheWrongLengthIsRefusedWithoutShowingIt) {
    const DataTypes types;
    testsupport::TempDir dir;
    dir.Write(
        "assets/StoreSecurity.asset.json",
        R"({ "type": "quellon.Vantrel.Data.StoreSecurity", "fields": { "skinListSalt": "secretTooShort" } })");
    const BoundContent content(dir.Path(), types);
    try {
        StoreSecurity::SkinListSalt();
        FAIL() << "a 14-character salt was accepted";
    } catch (const eng::Error& error) {
        // The message has to give the required length, while the next check makes sure it does not
        // quote the rejected value.
        EXPECT_NE(std::string(error.what()).find("26 characters"), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find("secretTooShort"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace quellon::Vantrel::Data
