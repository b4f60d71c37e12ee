#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CqelAggr;
class CqelInstance;

// Kinds of a stored value. The numbers are also the element kinds a CqelAggr
// can be restricted to (0 keeps a list open to any kind).
enum class CqelValueKind : std::uint8_t
{
    unset = 0,
    integer = 1,
    real = 2,
    boolean = 3,
    logical = 4, // false, true or unknown
    string = 5,  // UTF-8
    binary = 6,  // the hex digits of an ISO 10303-21 binary, leading digit first
    instance = 7,
    list = 8,
};

constexpr int LOGICAL_FALSE = 0;
constexpr int LOGICAL_TRUE = 1;
constexpr int LOGICAL_UNKNOWN = 2;

// One attribute value or list element. Built implicitly from the C++ value it
// holds, so PutAttrBN(inst, "x", 10) and PutAttrBN(inst, "name", "Entity1") read
// naturally. A null instance or nullptr is the unset value.
class CqelValue
{
public:
    // Defined out of line: the list member needs CqelAggr complete.
    CqelValue();
    CqelValue(std::nullptr_t);
    CqelValue(int value);
    CqelValue(unsigned value);
    CqelValue(long value);
    CqelValue(long long value);
    CqelValue(double value);
    CqelValue(bool value);
    CqelValue(const char *value);
    CqelValue(std::string_view value);
    CqelValue(std::string value);
    CqelValue(CqelInstance *value);
    CqelValue(const CqelAggr &value);
    CqelValue(CqelAggr &&value);

    static CqelValue Logical(int logical);
    static CqelValue Binary(std::string hex_digits);

    CqelValue(const CqelValue &other);
    CqelValue(CqelValue &&other) noexcept;
    CqelValue &operator=(const CqelValue &other);
    CqelValue &operator=(CqelValue &&other) noexcept;
    ~CqelValue();

    CqelValueKind GetKind() const { return kind_; }
    bool IsSet() const { return kind_ != CqelValueKind::unset; }

    // Each accessor gives the held value or, for another kind, a zero value.
    std::int64_t GetInteger() const { return kind_ == CqelValueKind::integer ? integer_ : 0; }
    double GetReal() const;
    bool GetBoolean() const;
    int GetLogical() const;               // LOGICAL_ codes; a boolean reads as false/true
    const std::string &GetString() const; // string and binary
    CqelInstance *GetInstance() const { return kind_ == CqelValueKind::instance ? instance_ : nullptr; }
    const CqelAggr &GetList() const; // empty list for another kind

    friend bool operator==(const CqelValue &a, const CqelValue &b);

private:
    CqelValueKind kind_ = CqelValueKind::unset;
    union {
        std::int64_t integer_ = 0;
        double real_;
        CqelInstance *instance_;
    };
    std::string text_;
    std::unique_ptr<CqelAggr> list_;
};
