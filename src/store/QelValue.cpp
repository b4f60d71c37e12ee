/*
 * Implements a tagged value: kind_ tells which storage counts, the union for numbers, truth values
 * and instance pointers, text_ for strings and binaries, or list_ for a nested list. Constructors
 * set the kind together with its storage, and comparison looks only at the storage that the kind
 * names. Copies clone a nested list, while moves take over text and list and leave the source
 * unset.
 */
#include "store/QelValue.h"

#include "store/QelAggr.h"

#include <utility>

namespace {
// GetString and GetList return references, so their fallbacks must outlive the call.
const std::string empty_text;
const CqelAggr empty_list;
} // namespace

CqelValue::CqelValue() = default;
CqelValue::CqelValue(std::nullptr_t) {}
CqelValue::CqelValue(int value) : kind_(CqelValueKind::integer), integer_(value) {}
CqelValue::CqelValue(unsigned value) : kind_(CqelValueKind::integer), integer_(value) {}
CqelValue::CqelValue(long value) : kind_(CqelValueKind::integer), integer_(value) {}
CqelValue::CqelValue(long long value) : kind_(CqelValueKind::integer), integer_(value) {}
CqelValue::CqelValue(double value) : kind_(CqelValueKind::real), real_(value) {}
// 1 and 0 equal LOGICAL_TRUE and LOGICAL_FALSE, so booleans and logicals can be read by the same
// code.
CqelValue::CqelValue(bool value) : kind_(CqelValueKind::boolean), integer_(value ? 1 : 0) {}

// Without this overload a literal such as "Entity1" would convert to bool and be stored as true.
// Null gives the unset value, but "" is a set, empty string.
CqelValue::CqelValue(const char *value)
{
    if (value) {
        kind_ = CqelValueKind::string;
        text_ = value;
    }
}

CqelValue::CqelValue(std::string_view value) : kind_(CqelValueKind::string), text_(value) {}

CqelValue::CqelValue(std::string value) : kind_(CqelValueKind::string), text_(std::move(value)) {}

CqelValue::CqelValue(CqelInstance *value)
{
    if (value) {
        kind_ = CqelValueKind::instance;
        instance_ = value;
    }
}

CqelValue::CqelValue(const CqelAggr &value)
    : kind_(CqelValueKind::list), list_(std::make_unique<CqelAggr>(value))
{
}

CqelValue::CqelValue(CqelAggr &&value)
    : kind_(CqelValueKind::list), list_(std::make_unique<CqelAggr>(std::move(value)))
{
}

CqelValue CqelValue::Logical(int logical)
{
    CqelValue value;
    value.kind_ = CqelValueKind::logical;
    // Any other code, say 7, is stored as unknown.
    value.integer_ = logical == LOGICAL_TRUE    ? LOGICAL_TRUE
                     : logical == LOGICAL_FALSE ? LOGICAL_FALSE
                                                : LOGICAL_UNKNOWN;
    return value;
}

CqelValue CqelValue::Binary(std::string hex_digits)
{
    CqelValue value;
    value.kind_ = CqelValueKind::binary;
    value.text_ = std::move(hex_digits);
    return value;
}

CqelValue::CqelValue(const CqelValue &other)
    : kind_(other.kind_), integer_(other.integer_), text_(other.text_)
{
    if (other.list_)
        list_ = std::make_unique<CqelAggr>(*other.list_);
}

CqelValue::CqelValue(CqelValue &&other) noexcept
    : kind_(other.kind_), integer_(other.integer_), text_(std::move(other.text_)),
      list_(std::move(other.list_))
{
    // Otherwise the source would still claim a string or list whose content has gone.
    other.kind_ = CqelValueKind::unset;
}

CqelValue &CqelValue::operator=(const CqelValue &other)
{
    if (this != &other) {
        // The copy is complete before the old content is released, so assigning a value from an
        // element of its own list works.
        CqelValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CqelValue &CqelValue::operator=(CqelValue &&other) noexcept
{
    kind_ = other.kind_;
    integer_ = other.integer_;
    text_ = std::move(other.text_);
    list_ = std::move(other.list_);
    other.kind_ = CqelValueKind::unset;
    return *this;
}

CqelValue::~CqelValue() = default;

double CqelValue::GetReal() const
{
    if (kind_ == CqelValueKind::real)
        return real_;
    // Integer 3 reads as 3.0; the reverse does not hold, as GetInteger gives 0 for a real.
    return kind_ == CqelValueKind::integer ? static_cast<double>(integer_) : 0.0;
}

bool CqelValue::GetBoolean() const
{
    return (kind_ == CqelValueKind::boolean || kind_ == CqelValueKind::logical) && integer_ == LOGICAL_TRUE;
}

int CqelValue::GetLogical() const
{
    if (kind_ == CqelValueKind::boolean || kind_ == CqelValueKind::logical)
        return static_cast<int>(integer_);
    return LOGICAL_UNKNOWN;
}

const std::string &CqelValue::GetString() const
{
    return kind_ == CqelValueKind::string || kind_ == CqelValueKind::binary ? text_ : empty_text;
}

const CqelAggr &CqelValue::GetList() const
{
    return list_ ? *list_ : empty_list;
}

bool operator==(const CqelValue &a, const CqelValue &b)
{
    // No conversion between kinds: integer 1 differs from real 1.0, and boolean true from logical
    // true.
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case CqelValueKind::unset:
        return true;
    case CqelValueKind::integer:
    case CqelValueKind::boolean:
    case CqelValueKind::logical:
        return a.integer_ == b.integer_;
    case CqelValueKind::real:
        return a.real_ == b.real_;
    case CqelValueKind::string:
    case CqelValueKind::binary:
        return a.text_ == b.text_;
    case CqelValueKind::instance:
        // Compares identity, not the attributes of the two instances.
        return a.instance_ == b.instance_;
    case CqelValueKind::list:
        return a.GetList() == b.GetList();
    }
    return false;
}
