// Reads the fields of one JSON object into a struct from a table: each row names a field, where it
// goes (a member, or a setter for what a member cannot say) and the range it must lie in. The same
// table is the object's list of allowed fields, so a misspelt field is refused with that list:
//
//   static const FieldReader<ModeTuning> kMode{
//       {"threeStarPercent", &ModeTuning::threeStarPercent, 0.0f, 100.0f},
//       {"rewardPerLevel", &ModeTuning::rewardPerLevel, 0, 1000000},
//       FieldReader<ModeTuning>::Rule([](const JsonReader& mode, const ModeTuning& m) { ... }),
//   };
//   kMode.Read(json["modes"]["easy"], run.easy);
//
// A field the object leaves out keeps the struct's value, unless its row is Required(). Rows are
// read in table order and every failure is the JsonReader's ContentError at the field's path.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/JsonReader.h"
#include "platform/core/Math.h"

namespace rr {

template <class T>
class FieldReader {
 public:
  // Reads the field's value (the reader of the field itself) into the target.
  using Setter = std::function<void(const JsonReader& field, T& target)>;
  // A rule between fields, given the whole object and what was read so far.
  using Check = std::function<void(const JsonReader& object, const T& target)>;

  class Field {
   public:
    // Any finite number that fits a float / a number from min to max.
    Field(std::string_view name, float T::*member)
        : Field(name, [member](const JsonReader& f, T& t) { t.*member = f.Float(); }) {}
    Field(std::string_view name, float T::*member, float min, float max)
        : Field(name, [member, min, max](const JsonReader& f, T& t) { t.*member = f.Float(min, max); }) {}
    // A whole number from min to max.
    Field(std::string_view name, int T::*member, int min, int max)
        : Field(name, [member, min, max](const JsonReader& f, T& t) { t.*member = f.Int(min, max); }) {}
    // [x, y, z] / [x, y, z], each from min to max.
    Field(std::string_view name, Vec3 T::*member)
        : Field(name, [member](const JsonReader& f, T& t) { t.*member = f.Vector3(); }) {}
    Field(std::string_view name, Vec3 T::*member, float min, float max)
        : Field(name, [member, min, max](const JsonReader& f, T& t) { t.*member = f.Vector3(min, max); }) {}
    Field(std::string_view name, bool T::*member)
        : Field(name, [member](const JsonReader& f, T& t) { t.*member = f.Bool(); }) {}
    Field(std::string_view name, Color T::*member)
        : Field(name, [member](const JsonReader& f, T& t) { t.*member = f.Colour(); }) {}
    Field(std::string_view name, std::string T::*member)
        : Field(name, [member](const JsonReader& f, T& t) { t.*member = f.String(); }) {}
    // An object of its own, read into `member` with that object's table.
    template <class S>
    Field(std::string_view name, S T::*member, const FieldReader<S>& fields)
        : Field(name, [member, fields](const JsonReader& f, T& t) { fields.Read(f, t.*member); }) {}
    // An object of its own whose fields land in this same target.
    Field(std::string_view name, const FieldReader<T>& fields)
        : Field(name, [fields](const JsonReader& f, T& t) { fields.Read(f, t); }) {}
    // Anything else: the setter reads the field.
    Field(std::string_view name, Setter setter) : names{name}, read(std::move(setter)) {}

    // The object must give this field ("missing" otherwise).
    Field Required() && {
      required = true;
      return std::move(*this);
    }

   private:
    friend class FieldReader;
    Field() = default;

    std::vector<std::string_view> names;
    bool required = false;
    // A field row reads `read` from the field; a rule or an included table runs `apply` on the object.
    Setter read;
    std::function<void(const JsonReader& object, T& target)> apply;
  };

  FieldReader(std::initializer_list<Field> fields) : rows(fields) {}

  // A rule checked at its place in the table, whether or not the fields it looks at are given.
  static Field Rule(Check check) {
    Field row;
    row.apply = [check = std::move(check)](const JsonReader& object, T& target) { check(object, target); };
    return row;
  }
  // The fields of another table for a member of the target, given in this same object: they join
  // this table's allowed fields.
  template <class S>
  static Field Include(S T::*member, const FieldReader<S>& fields) {
    Field row;
    row.names = fields.Names();
    row.apply = [member, fields](const JsonReader& object, T& target) { fields.ReadGiven(object, target.*member); };
    return row;
  }

  // The allowed fields, in table order.
  std::vector<std::string_view> Names() const {
    std::vector<std::string_view> out;
    for (const Field& row : rows) out.insert(out.end(), row.names.begin(), row.names.end());
    return out;
  }

  // Refuses any field of `object` the table does not name, then reads the given fields into
  // `target` in table order; what the object leaves out stays as it was.
  void Read(const JsonReader& object, T& target) const {
    object.AllowOnly(Names());
    ReadGiven(object, target);
  }
  // As Read, into a target that starts with T's defaults.
  T Read(const JsonReader& object) const {
    T target{};
    Read(object, target);
    return target;
  }

 private:
  template <class>
  friend class FieldReader;

  void ReadGiven(const JsonReader& object, T& target) const {
    for (const Field& row : rows) {
      if (row.apply) {
        row.apply(object, target);
      } else if (row.required || object.Has(row.names.front())) {
        row.read(object[row.names.front()], target);
      }
    }
  }

  std::vector<Field> rows;
};

}  // namespace rr
