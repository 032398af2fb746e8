#pragma once
// The hand-off of a real-money pack to the phone's store. The shop never charges anything itself:
// a pack tap names the store product, and the store's own sheet takes over. One purchase of a
// product is in flight at a time; a second tap on the same product while the store has not
// answered is dropped, so a pack is never bought twice by a double tap.
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

// The store's own record of a product: its price in the player's currency.
struct StoreProductInfo {
  double localizedPrice = 0;
  std::string isoCurrencyCode;
};

// What the shop needs of the phone's store.
class StoreService {
 public:
  virtual ~StoreService() = default;
  // Opens the store's purchase sheet for the product.
  virtual void Purchase(const std::string& productId) = 0;
  // The store's record of the product; none while the store has not listed it.
  virtual std::optional<StoreProductInfo> Product(const std::string&) { return std::nullopt; }
};

class StoreHandOff {
 public:
  static StoreHandOff& Instance();
  void SetService(std::shared_ptr<StoreService> service);
  // False when no store is there or the product already waits for the store's answer.
  bool Purchase(const std::string& productId);
  // The store answered for the product (bought, cancelled or failed): it may be bought again.
  void Finished(const std::string& productId);
  bool Pending(const std::string& productId) const;
  // The store's record of the product (none without a store).
  std::optional<StoreProductInfo> GetProductByProductID(const std::string& productId) const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<StoreService> service_;
  std::set<std::string> pending_;
};
