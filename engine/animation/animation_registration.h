#pragma once

namespace eng {

class TypeRegistry;

// "eng.AnimatorController" with its records, and the component "eng.Animator".
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace eng
