#pragma once
// One pack of the shop: its picture, amount, sale badge and price, and the buy button.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/package_detail.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class ShopItemModel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/shop_pack.json";
    static constexpr std::array kNodes{"shopPack",  "packageImage", "valueText", "buyBtn",
                                       "priceText", "saleFrame",    "saleText"};
    // The pack pictures there are of each kind (pictures 1..6).
    static constexpr int kPictures = 6;

    explicit ShopItemModel(const Services& services) : services_(services) {}

    std::string productID;
    ShopData data;
    std::string type;  // "SOFT" or "HARD"

    // Binds the cell's nodes (the cell is the list's, made from kLayout).
    void Awake() override;
    void Init(const ShopData& entry, const std::string& kind);
    void Buy();

    // The price a pack shows: the store's when asked for, known and online, else "$" + price.
    static std::string PriceText(const Services& services, const std::string& productId,
                                 double price);
    // The picture of pack `id` (1-based), kept inside the pictures there are.
    static std::string PicturePath(const std::string& kind, int id);

  private:
    Services services_;
    eng::Node* packageImage_ = nullptr;
    eng::Node* valueText_ = nullptr;
    eng::Node* priceText_ = nullptr;
    eng::Node* saleFrame_ = nullptr;
    eng::Node* saleText_ = nullptr;
    eng::Connection click_;
};

}  // namespace glim
