#include "services/register_services.hpp"

#include "services/Data.hpp"

namespace skyshift {

void registerServicesComponents(eng::TypeRegistry& types) { Data::reflect(types); }

} // namespace skyshift
