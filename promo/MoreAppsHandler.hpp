#pragma once

#include "engine/ui/list_view.hpp"
#include "engine/ui/ui.hpp"
#include "promo/ItemContainer.hpp"
#include "promo/PromoHandler.hpp"

namespace eng { class TypeRegistry; }

// The list page: one entry per promoted app except this one, in the ListView of its own
// object. Until the first downloaded entry it shows the built-in entries of its object's
// BuiltInEntries; `_moreAppsBtn` is shown only while the list has entries.
class MoreAppsHandler : public PromoHandlerClass<MoreAppsHandler, PromoHandler> {
public:
    eng::ComponentRef<eng::Button> _moreAppsBtn;

    void loadStaticItems();
    eng::Routine updateMoreAppsPage(std::string responseJson, CompletionRef done = nullptr);

    static void reflect(eng::TypeRegistry& types);

protected:
    const Names& names() const override;
    eng::Routine updateRoutine(std::string responseJson, CompletionRef done) override {
        return updateMoreAppsPage(std::move(responseJson), std::move(done));
    }
    void beforeStartUp() override;
    void beginFill() override { cleared_ = false; }
    void iconPassed(int index, const AppItem& app, bool ready) override;
    void finishFill(const CrossPromoDescriptor& descriptor) override;

private:
    eng::ListView* list() const;
    void addItem(ItemContainer item);
    void showButtonWhileFilled();
    eng::Routine removeBuiltInEntries();

    bool cleared_ = false; // the list was cleared in the running update
};
