#pragma once
// A scene-wide table of named pools. Each pool copies one template (which carries an HPoolItem)
// under one parent and hands out its idle copies again before it makes new ones.
//
//   HPoolItem* coin = HPool::GetItem("coin", true);  // none when no pool has that name
//
// The table (`poolList`) is process-wide: the HPool component fills it on creation from its
// authored `poolSetupList`, and it outlives the component until another HPool replaces it. Every
// operation callers use is static.
//
// The idle sweep: with `timeAutoClearPool` > 0, every 10 s of game time (from creation until the
// component's first deactivation; it never restarts) items whose object is inactive, that were
// last used at least `timeAutoClearPool` seconds ago and are not `isNotDestroy` are removed from
// their pool and destroyed. Items leave their pool also through ClearAllPool, RemoveItem and
// HPoolItem::DestroyItem.
//
// Traps:
//  - GetItem with every item in use makes a new one, active or not as the template is, whatever
//    `enable` says.
//  - GetItem(name, false) marks an idle item in use without activating it: it is not handed out
//    again until its object has been activated and deactivated.
//  - Items destroyed (or marked for destruction) behind the pool's back, their scene unloaded say,
//    are dropped from the table the next time their pool is walked; they are never handed out.
//  - A pool without a template, a parent, or an HPoolItem on the template makes nothing: an error
//    names the pool, and GetItem returns none.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "pool/HPoolItem.h"

class HPool : public rt::Component {
 public:
  static constexpr double kSweepPeriodSeconds = 10;

  struct Pool {
    std::string name;                       // GetItem's key; the items' nameItem
    rt::Ref<rt::SceneObject> itemTemplate;  // copied to make items; carries an HPoolItem
    rt::Ref<rt::SceneObject> parent;        // new items become its children
    std::vector<rt::Ref<HPoolItem>> items;  // in creation order
  };

  // The pool table in use: the records of the last created HPool's poolSetupList.
  static std::vector<std::shared_ptr<Pool>> poolList;

  float timeAutoClearPool = 0;      // idle seconds after which the sweep destroys an item; <= 0: no sweep
  std::vector<Pool> poolSetupList;  // the pools as authored

  // The first HPool found (inactive ones and templates included), cached.
  static HPool* Inst();
  // An idle item of the pool named `namePool` (taken: activated when `enable`, else only marked in
  // use), or a new one when all are in use; none when no pool has that name or it cannot make one.
  static HPoolItem* GetItem(const std::string& namePool, bool enable);
  // Takes `itm` out of the pool its nameItem names and destroys its object; an item of no known
  // pool is left alone. An empty (destroyed) handle drops the pools' destroyed entries.
  static void RemoveItem(const rt::Ref<HPoolItem>& itm);
  // Destroys every item of every pool, in use or not, isNotDestroy or not.
  static void ClearAllPool();
  // The idle sweep's work (see above); the sweep runs it every 10 s.
  void ClearNotUseItemPool();

 protected:
  void OnCreate() override;

 private:
  static HPoolItem* AddItem(Pool& pool);
  static void DropDestroyed(Pool& pool);

  static rt::Ref<HPool> inst;
  static const rt::StaticReset reset_;
};
