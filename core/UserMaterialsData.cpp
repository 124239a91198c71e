/*
 * Reads and changes a player's unique-material amounts by collection id. The id text is parsed
 * into a number from 1 to 50, and that number picks one of fifty separately named fields through a
 * table of member pointers. The getter and the adder share the parser, so an id that one ignores
 * is ignored by the other too. The JSON mapping at the end names the same fields one by one, so
 * struct, table and mapping have to change together.
 */
#include "core/UserMaterialsData.h"

#include "platform/json.h"

#include <charconv>

#include "core/SaturatingMath.h"

namespace {

// Both the highest number an id may carry and the length of the table below. Raising it alone
// would still compile and leave null member pointers at the end of the table, so the new fields
// and entries have to come with it.
constexpr int kUniqueCollections = 50;

// Entry i belongs to collection i + 1, so the order of this list is what ties a number to its
// field: two swapped entries would compile and credit the wrong collection. The entries are member
// pointers, not addresses, so one constant table serves every instance through `info.*`.
constexpr int CollectedMaterialsData::*kUniqueFields[kUniqueCollections] = {
    &CollectedMaterialsData::material_unique_collection_1,  &CollectedMaterialsData::material_unique_collection_2,
    &CollectedMaterialsData::material_unique_collection_3,  &CollectedMaterialsData::material_unique_collection_4,
    &CollectedMaterialsData::material_unique_collection_5,  &CollectedMaterialsData::material_unique_collection_6,
    &CollectedMaterialsData::material_unique_collection_7,  &CollectedMaterialsData::material_unique_collection_8,
    &CollectedMaterialsData::material_unique_collection_9,  &CollectedMaterialsData::material_unique_collection_10,
    &CollectedMaterialsData::material_unique_collection_11, &CollectedMaterialsData::material_unique_collection_12,
    &CollectedMaterialsData::material_unique_collection_13, &CollectedMaterialsData::material_unique_collection_14,
    &CollectedMaterialsData::material_unique_collection_15, &CollectedMaterialsData::material_unique_collection_16,
    &CollectedMaterialsData::material_unique_collection_17, &CollectedMaterialsData::material_unique_collection_18,
    &CollectedMaterialsData::material_unique_collection_19, &CollectedMaterialsData::material_unique_collection_20,
    &CollectedMaterialsData::material_unique_collection_21, &CollectedMaterialsData::material_unique_collection_22,
    &CollectedMaterialsData::material_unique_collection_23, &CollectedMaterialsData::material_unique_collection_24,
    &CollectedMaterialsData::material_unique_collection_25, &CollectedMaterialsData::material_unique_collection_26,
    &CollectedMaterialsData::material_unique_collection_27, &CollectedMaterialsData::material_unique_collection_28,
    &CollectedMaterialsData::material_unique_collection_29, &CollectedMaterialsData::material_unique_collection_30,
    &CollectedMaterialsData::material_unique_collection_31, &CollectedMaterialsData::material_unique_collection_32,
    &CollectedMaterialsData::material_unique_collection_33, &CollectedMaterialsData::material_unique_collection_34,
    &CollectedMaterialsData::material_unique_collection_35, &CollectedMaterialsData::material_unique_collection_36,
    &CollectedMaterialsData::material_unique_collection_37, &CollectedMaterialsData::material_unique_collection_38,
    &CollectedMaterialsData::material_unique_collection_39, &CollectedMaterialsData::material_unique_collection_40,
    &CollectedMaterialsData::material_unique_collection_41, &CollectedMaterialsData::material_unique_collection_42,
    &CollectedMaterialsData::material_unique_collection_43, &CollectedMaterialsData::material_unique_collection_44,
    &CollectedMaterialsData::material_unique_collection_45, &CollectedMaterialsData::material_unique_collection_46,
    &CollectedMaterialsData::material_unique_collection_47, &CollectedMaterialsData::material_unique_collection_48,
    &CollectedMaterialsData::material_unique_collection_49, &CollectedMaterialsData::material_unique_collection_50};

// The collection number of "collection_<n>" for n in 1..50, else 0. Only the plain form counts:
// "collection_+3", "collection_03" or "collection_3 " are other ids.
int UniqueCollectionNumber(const std::string& collectionId) {
    static const std::string prefix = "collection_";
    // The size check guarantees that at least one character follows the prefix when `*first` is
    // read below; "collection_" on its own gives 0.
    if (collectionId.size() <= prefix.size() || collectionId.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* first = collectionId.data() + prefix.size();
    const char* last = collectionId.data() + collectionId.size();
    // from_chars would accept a minus sign and leading zeros, so the first character has to be a
    // digit from 1 to 9. This turns away "collection_-3", "collection_03" and "collection_0".
    if (*first < '1' || *first > '9') return 0;
    int number = 0;
    auto [end, ec] = std::from_chars(first, last, number);
    // A number too large for int sets `ec`; trailing text leaves `end` short of `last`, as in
    // "collection_3 ", where parsing stops at the space.
    if (ec != std::errc() || end != last) return 0;
    // Keeps the table index in range: 50 is accepted, 51 becomes 0.
    return number >= 1 && number <= kUniqueCollections ? number : 0;
}

}  // namespace

// A result of 0 means either that the id has no unique material or that the player holds none; the
// caller can't tell the two apart.
int UserMaterialsData::GetUniqueMaterialsCount(const std::string& collectionId) const {
    int number = UniqueCollectionNumber(collectionId);
    // "collection_7" gives number 7, entry 6 and so material_unique_collection_7.
    return number == 0 ? 0 : info.*kUniqueFields[number - 1];
}

// Changes only `info` in memory; `status`, `message` and `info.modified` stay as they were, and
// nothing is saved or sent from here.
void UserMaterialsData::AddUniqueMaterials(const std::string& collectionId, int amount) {
    int number = UniqueCollectionNumber(collectionId);
    // Has to come before the table access, where number 0 would index entry -1.
    if (number == 0) return;
    // A reference, so that the assignment below writes into `info` and not into a copy.
    int& field = info.*kUniqueFields[number - 1];
    // A plain `+` that passes the range of int would be undefined behaviour.
    field = SaturatingAdd(field, amount);
}

// A new material field has to be added to this list as well as to the struct; the pointer table
// plays no part in the JSON.
BINGO_JSON_DEFINE(CollectedMaterialsData, material_common, material_uncommon, material_rare, material_legendary,
                  material_unique_collection_1, material_unique_collection_2, material_unique_collection_3,
                  material_unique_collection_4, material_unique_collection_5, material_unique_collection_6,
                  material_unique_collection_7, material_unique_collection_8, material_unique_collection_9,
                  material_unique_collection_10, material_unique_collection_11, material_unique_collection_12,
                  material_unique_collection_13, material_unique_collection_14, material_unique_collection_15,
                  material_unique_collection_16, material_unique_collection_17, material_unique_collection_18,
                  material_unique_collection_19, material_unique_collection_20, material_unique_collection_21,
                  material_unique_collection_22, material_unique_collection_23, material_unique_collection_24,
                  material_unique_collection_25, material_unique_collection_26, material_unique_collection_27,
                  material_unique_collection_28, material_unique_collection_29, material_unique_collection_30,
                  material_unique_collection_31, material_unique_collection_32, material_unique_collection_33,
                  material_unique_collection_34, material_unique_collection_35, material_unique_collection_36,
                  material_unique_collection_37, material_unique_collection_38, material_unique_collection_39,
                  material_unique_collection_40, material_unique_collection_41, material_unique_collection_42,
                  material_unique_collection_43, material_unique_collection_44, material_unique_collection_45,
                  material_unique_collection_46, material_unique_collection_47, material_unique_collection_48,
                  material_unique_collection_49, material_unique_collection_50, modified)
BINGO_JSON_DEFINE(UserMaterialsData, status, message, info)
BINGO_JSON_DEFINE(UpdatePendingMaterialsData, material_id, material_amount)
