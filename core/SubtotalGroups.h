#pragma once

#include "Checked.h"
#include "PricedLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvello {

// 汇总 of a quote's goods lines by 牌号, by 截面 or by both, kept in step one line at a time.
// Groups come in the order their first line came (a list read top to bottom gives its own
// order); a group whose lines are all subtracted keeps its place, hidden, so that adding them
// back (an undo) brings it back where it was. Charges are no goods and form no group.
// At most maximumGroups groups: the line that would open one more drops every group for good
// (tooManyGroups); counting again means a new accumulator fed every line, which is linear.
// Memory stays within maximumGroups groups however many lines pass.
class SubtotalGroups
{
public:
    enum class Key : std::uint8_t { None, Grade, Shape, GradeAndShape };
    static constexpr std::size_t maximumGroups = 1000;

    struct Group
    {
        std::string grade; // the canonical grade; empty where groups are by 截面 alone
        std::string shape; // 截面 as written; empty where groups are by 牌号 alone
        long long lines = 0;
        WideUnits pieces = 0; // Σ 件数
        WideUnits weight = 0; // Σ 计价重量, 1/10000 kg
        WideUnits amount = 0; // Σ 金额, 1/100 元

        WideUnits tonnes() const; // 1/1000 t, half up from weight
    };

    // 牌号, 截面, 牌号,截面 (either order, "," "，" or "、" between, blanks ignored); 无 or empty
    // is Key::None.
    static Checked<Key> parseKey(std::string_view text);

    explicit SubtotalGroups(Key key)
        : m_key(key)
    {
    }

    Key key() const { return m_key; }

    // grade: the canonical grade of the line's 牌号 (the name as written where the grade table
    // does not know it); shape: its 截面.
    void add(std::string_view grade, std::string_view shape, const PricedLine &line);
    void subtract(std::string_view grade, std::string_view shape, const PricedLine &line);

    // The groups that have lines, in first-seen order; none with Key::None or tooManyGroups.
    std::vector<Group> groups() const;
    bool tooManyGroups() const { return m_tooManyGroups; }

private:
    std::string keyText(std::string_view grade, std::string_view shape) const;
    Group *groupFor(std::string_view grade, std::string_view shape);
    void dropHiddenGroups();

    Key m_key;
    bool m_tooManyGroups = false;
    std::size_t m_shownGroups = 0;
    std::vector<Group> m_groups; // shown and hidden, in first-seen order
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace tarvello
