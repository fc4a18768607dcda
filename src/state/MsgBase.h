#pragma once
// A small message record: who sends it, a message id (see HShareData) and a payload.

#include <any>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MsgBase {
 public:
  MsgBase(rt::Ref<rt::Component> sender, int id, std::any data)
      : sender_(std::move(sender)), id_(id), data_(std::move(data)) {}
  static MsgBase Create(rt::Ref<rt::Component> sender, int id, std::any data) {
    return MsgBase(std::move(sender), id, std::move(data));
  }

  const rt::Ref<rt::Component>& sender() const { return sender_; }
  void set_sender(rt::Ref<rt::Component> s) { sender_ = std::move(s); }
  int id() const { return id_; }
  void set_id(int id) { id_ = id; }
  const std::any& data() const { return data_; }
  void set_data(std::any d) { data_ = std::move(d); }

 private:
  rt::Ref<rt::Component> sender_;
  int id_;
  std::any data_;
};
