/*
 * Words the bag's log messages; refusing a value or returning a default is done by the templates
 * that call these.
 */
#include "shell/GenericDictionary.h"

namespace tw {

void GenericDictionary::logDuplicate(const std::string& key) {
    eng::log::error("Message bag: the key '{}' is already present; the new value is ignored", key);
}

void GenericDictionary::logMissing(const std::string& key) {
    eng::log::error("Message bag: the key '{}' is not present; using the default value", key);
}

// The stored type's name comes from std::type_info, so its spelling depends on the compiler.
void GenericDictionary::logWrongType(const std::string& key, std::string_view storedType) {
    eng::log::warning("Message bag: the key '{}' holds another type ({}); using the default value", key, storedType);
}

}  // namespace tw
