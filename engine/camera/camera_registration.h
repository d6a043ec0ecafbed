#pragma once

namespace eng {

class TypeRegistry;

// "eng.Camera", "eng.VirtualCamera", "eng.CameraNoise", "eng.CameraBrain".
void RegisterCameraTypes(TypeRegistry& types);

}  // namespace eng
