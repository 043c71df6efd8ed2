/*
 * Registers this fill with the fields it inherits from LoadingFill.
 */
#include "frontend/filled.hpp"

void filled::reflect(eng::TypeRegistry& types) {
    auto type = types.add<filled>("filled");
    reflectFields(type);
}
