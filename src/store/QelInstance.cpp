/*
 * Follows type_ to the entity and returns its name uncopied.
 */
#include "store/QelInstance.h"

#include "store/ExpressEntity.h"

const std::string &CqelInstance::GetTypeName() const
{
    return type_->name;
}
