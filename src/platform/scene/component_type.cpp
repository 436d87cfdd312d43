/*
 * Numbers slots by their place in one process-wide list of tests, and fills a class's record by
 * running a slot's test on one instance and keeping the answer for all.
 */
#include "platform/scene/component_type.hpp"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.hpp"

namespace wm::detail {

namespace {

std::vector<ComponentTest>& SlotTests() {
    static std::vector<ComponentTest> tests;
    return tests;
}

}  // namespace

int NewTypeSlot(ComponentTest test) {
    SlotTests().push_back(test);
    return static_cast<int>(SlotTests().size()) - 1;
}

const ComponentType& ComponentType::Of(const Component& c) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> records;
    std::unique_ptr<ComponentType>& r = records[std::type_index(typeid(c))];
    if (!r) r = std::make_unique<ComponentType>();
    return *r;
}

bool ComponentType::Learn(int slot, const Component& c) const {
    auto i = static_cast<std::size_t>(slot);
    // Grows to cover all slots made so far, not just this one: asking slot 5 of 8 first leaves
    // seven entries unknown.
    if (known_.size() <= i) known_.resize(SlotTests().size(), kUnknown);
    bool is = SlotTests()[i](c);
    known_[i] = is ? kYes : kNo;
    return is;
}

}  // namespace wm::detail
