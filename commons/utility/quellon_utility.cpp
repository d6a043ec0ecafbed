#include "commons/utility/quellon_utility.h"

#include "engine/core/id_source.h"

namespace quellon::Commons::Utility {

std::string QuellonUtility::GenerateId() {
    return eng::Ids::NextTimerId();
}

}  // namespace quellon::Commons::Utility
