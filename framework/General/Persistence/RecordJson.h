#pragma once
// How a value becomes the JSON of a saved record and back. Built in: bool, integers, floats and
// doubles, std::string, std::optional of any of these or of a record (null when absent),
// enumerations (as their integer values) and std::vector of any of these. A record type R provides two free
// functions in its own namespace, found by argument-dependent lookup:
//     void ToJson(nlohmann::ordered_json& j, const R& value);   // members in declaration order
//     bool FromJson(const nlohmann::ordered_json& j, R& out, std::string& error);
// FromJson treats its input as outside data: it checks types and ranges, never throws, and on a
// mismatch answers false with a short reason in `error` (the caller logs it and uses its default).

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Corvant
{

template <class T> struct RecordJson;

namespace detail
{
template <class T> struct IsOptional : std::false_type
{
};
template <class U> struct IsOptional<std::optional<U>> : std::true_type
{
};
template <class T> struct IsVector : std::false_type
{
};
template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type
{
};

// An integral JSON number that fits in I.
template <class I> bool ReadInteger(const nlohmann::ordered_json& j, I& out, std::string& error)
{
    if (j.is_number_unsigned())
    {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        {
            error = "integer out of range";
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer())
    {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>)
        {
            if (v < 0 ||
                static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            {
                error = "integer out of range";
                return false;
            }
        }
        else
        {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            {
                error = "integer out of range";
                return false;
            }
        }
        out = static_cast<I>(v);
        return true;
    }
    error = "expected an integer";
    return false;
}
} // namespace detail

template <class T> struct RecordJson
{
    static nlohmann::ordered_json Write(const T& value)
    {
        if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
            return nlohmann::ordered_json(value);
        else if constexpr (detail::IsOptional<T>::value)
            return value ? RecordJson<typename T::value_type>::Write(*value)
                         : nlohmann::ordered_json(nullptr);
        else if constexpr (std::is_enum_v<T>)
            return nlohmann::ordered_json(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (detail::IsVector<T>::value)
        {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            for (const auto& e : value)
                a.push_back(RecordJson<typename T::value_type>::Write(e));
            return a;
        }
        else
        {
            nlohmann::ordered_json j;
            ToJson(j, value);
            return j;
        }
    }

    static bool Read(const nlohmann::ordered_json& j, T& out, std::string& error)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            if (!j.is_boolean())
            {
                error = "expected a boolean";
                return false;
            }
            out = j.get<bool>();
            return true;
        }
        else if constexpr (std::is_integral_v<T>)
            return detail::ReadInteger(j, out, error);
        else if constexpr (std::is_floating_point_v<T>)
        {
            if (!j.is_number())
            {
                error = "expected a number";
                return false;
            }
            const double v = j.get<double>();
            if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            {
                error = "number out of range";
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            if (!j.is_string())
            {
                error = "expected a string";
                return false;
            }
            out = j.get<std::string>();
            return true;
        }
        else if constexpr (detail::IsOptional<T>::value)
        {
            if (j.is_null())
            {
                out.reset();
                return true;
            }
            typename T::value_type value{};
            if (!RecordJson<typename T::value_type>::Read(j, value, error))
            {
                error += " or null";
                return false;
            }
            out = std::move(value);
            return true;
        }
        else if constexpr (std::is_enum_v<T>)
        {
            std::underlying_type_t<T> v{};
            if (!detail::ReadInteger(j, v, error))
                return false;
            out = static_cast<T>(v);
            return true;
        }
        else if constexpr (detail::IsVector<T>::value)
        {
            if (!j.is_array())
            {
                error = "expected an array";
                return false;
            }
            T result;
            result.reserve(j.size());
            for (const auto& e : j)
            {
                typename T::value_type v{};
                if (!RecordJson<typename T::value_type>::Read(e, v, error))
                    return false;
                result.push_back(std::move(v));
            }
            out = std::move(result);
            return true;
        }
        else
            return FromJson(j, out, error);
    }
};

// Reads member `name` of the object `obj` into `field`: a missing member leaves the field as it is
// (a record saved before the member existed keeps the default); a present one must fit. On failure
// `error` names the member.
template <class T>
bool ReadJsonMember(const nlohmann::ordered_json& obj, const char* name, T& field, std::string& error)
{
    auto it = obj.find(name);
    if (it == obj.end())
        return true;
    if (!RecordJson<T>::Read(*it, field, error))
    {
        error = std::string(name) + ": " + error;
        return false;
    }
    return true;
}

// Reads the enumeration member `name` of `obj` into `field`, refusing an integer outside
// [0, last] (the enumeration's values run from 0 to last); a missing member leaves the field.
template <class E>
bool ReadJsonEnum(const nlohmann::ordered_json& obj, const char* name, E last, E& field, std::string& error)
{
    auto value = static_cast<std::underlying_type_t<E>>(field);
    if (!ReadJsonMember(obj, name, value, error))
        return false;
    if (value < 0 || value > static_cast<std::underlying_type_t<E>>(last))
    {
        error = std::string(name) + ": not one of the values: " + std::to_string(value);
        return false;
    }
    field = static_cast<E>(value);
    return true;
}

} // namespace Corvant
