/*
 * Runs the world: it owns the objects, wakes and starts their components, steps frames and carries
 * out destroys. step_frame drives this in a fixed order, from input through fixed steps, update,
 * routines, late update and drawing to end-of-frame destroys and the saving of preferences. A
 * component joins the update lists in flush_starts, just before its start, and leaves them when
 * destroyed. Callbacks can add, disable or destroy things midway, so destroys are queued as weak
 * handles and several loops work by index or on lists moved out first.
 */
#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/prefs/unsaved_notice.h"

namespace ih {

namespace {
// Indexes lists_ and each component's list_slot_; the wants array in list_add must keep the same
// order.
enum ListIndex { k_fixed = 0, k_update = 1, k_late = 2, k_gui = 3 };

// The façades' view of which engine is current: engines in creation order, and the open
// scopes innermost last. Both hold only live engines, and are never destroyed: an engine in
// static storage may end after every other static of this file.
std::vector<Engine*>& live_engines() {
  static auto* engines = new std::vector<Engine*>;
  return *engines;
}
std::vector<Engine*>& open_scopes() {
  static auto* scopes = new std::vector<Engine*>;
  return *scopes;
}

[[noreturn]] void fatal(const char* message) {
  // Misuse of the current engine is a programming error; make it loud, not undefined.
  std::fprintf(stderr, "fatal: %s\n", message);
  std::abort();
}
}  // namespace

CurrentEngineScope::CurrentEngineScope(Engine& engine) : engine_(engine) {
  open_scopes().push_back(&engine);
}

CurrentEngineScope::~CurrentEngineScope() {
  auto& scopes = open_scopes();
  if (scopes.empty() || scopes.back() != &engine_) fatal("current-engine scopes ended out of order");
  scopes.pop_back();
}

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefsStore>()),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<FixedFrameClock>()),
      routines_(time_),
      delayed_(time_),
      scenes_(*this) {
  log_.set_echo(options.echo_log);
  app_.is_development_build = options.development_build;
  // Null installs each service's fallback, so poll_platform_services can call all four without a
  // null check.
  set_ad_network(nullptr);
  set_web_client(nullptr);
  set_analytics_sink(nullptr);
  set_share_sheet(nullptr);
  live_engines().push_back(this);
}

void Engine::set_backend(FrameBackend* backend) {
  if (backend_ && backend_ != backend) backend_->detach(*this);
  backend_ = backend;
}

Engine::~Engine() {
  const auto& scopes = open_scopes();
  if (std::find(scopes.begin(), scopes.end(), this) != scopes.end()) {
    fatal("an engine was destroyed while a scope still makes it current");
  }
  {
    // on_destroy callbacks run below and may ask for the current engine, so this one is made
    // current for the teardown.
    const CurrentEngineScope teardown(*this);
    // By index and only over roots: destroy_now takes the whole subtree, and new roots created by
    // a callback are appended and reached too.
    for (size_t i = 0; i < objects_.size(); ++i) {
      Object& o = *objects_[i];
      if (!o.transform_.parent_ && o.alive()) destroy_now(o);
    }
    routines_.sweep();
    objects_.clear();
  }
  auto& engines = live_engines();
  engines.erase(std::find(engines.begin(), engines.end(), this));
}

Engine& Engine::current() {
  Engine* engine = current_or_null();
  if (!engine) fatal("no engine is running");
  return *engine;
}

Engine* Engine::current_or_null() {
  // The innermost scope wins; with no scope open, the engine created last and still alive does.
  if (!open_scopes().empty()) return open_scopes().back();
  return live_engines().empty() ? nullptr : live_engines().back();
}

// ---- World -------------------------------------------------------------------------------

Object& Engine::create_object(std::string name, Transform* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& object = *owned;
  object.scene_ = &scenes_.creation_scene();
  objects_.push_back(std::move(owned));
  if (parent) {
    // false keeps the local pose, so the new object starts at its parent's origin instead of the
    // world's.
    object.transform_.set_parent(parent, false);
  }
  return object;
}

void Engine::destroy(Object& object, float delay) {
  if (object.destroy_requested_) return;
  if (delay > 0.0f) {
    // destroy_requested_ stays false until the time comes, so searches still find the object and a
    // plain destroy can end it earlier.
    timed_destroys_.push_back({Ref<Object>(object), time_.time_precise() + delay});
    return;
  }
  object.destroy_requested_ = true;
  pending_destroys_.push_back(Ref<Object>(object));
}

void Engine::destroy(Component& component) {
  if (component.destroy_requested_) return;
  component.destroy_requested_ = true;
  pending_component_destroys_.push_back(Ref<Component>(component));
}

void Engine::dont_destroy_on_load(Object& object) {
  // The scene is set on the root because Object::scene reads it there; passing a child therefore
  // keeps its whole hierarchy.
  Object& root = object.transform_.root().game_object();
  root.scene_ = &scenes_.persistent_scene();
}

Object* Engine::find_with_tag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->active_in_hierarchy_ && !o->destroy_requested_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<Object*> Engine::find_objects_with_tag(std::string_view tag) const {
  std::vector<Object*> found;
  for (const auto& o : objects_) {
    if (o->active_in_hierarchy_ && !o->destroy_requested_ && o->tag_ == tag) {
      found.push_back(o.get());
    }
  }
  return found;
}

Object* Engine::find_path(std::string_view path, bool include_inactive) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  // "/Ship/Gun" splits into "Ship" and "Gun". For "/Ship" the rest is empty and find returns the
  // root itself.
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  auto& self = const_cast<Engine&>(*this);
  for (Scene* scene : {&self.scenes_.active_scene(), &self.scenes_.persistent_scene()}) {
    for (Object* root : scene_roots(*scene)) {
      if (root->name() != root_name || root->destroy_requested_) continue;
      Transform* t = root->transform().find(rest);
      // Roots can share a name, so a failed match moves on to the next root, and later to the
      // persistent scene.
      if (!t) continue;
      if (!include_inactive && !t->game_object().active_in_hierarchy()) continue;
      return &t->game_object();
    }
  }
  return nullptr;
}

Component* Engine::find_component_by_class(std::string_view class_name,
                                           bool include_inactive) const {
  for (const auto& o : objects_) {
    if (o->destroy_requested_ || (!include_inactive && !o->active_in_hierarchy_)) continue;
    if (Component* c = o->find_component(class_name)) return c;
  }
  return nullptr;
}

std::vector<Object*> Engine::scene_roots(const Scene& scene) const {
  std::vector<Object*> roots;
  for (const auto& o : objects_) {
    if (!o->transform_.parent_ && o->scene_ == &scene) roots.push_back(o.get());
  }
  return roots;
}

void Engine::begin_batch() { ++batch_depth_; }

void Engine::end_batch() {
  // Only the outermost end does the work, and an end without a begin is ignored.
  if (batch_depth_ == 0 || --batch_depth_ > 0) return;
  // Moved out first, because awake may open and close another batch that fills batch_ again.
  std::vector<Ref<Component>> batch = std::move(batch_);
  batch_.clear();
  for (auto& ref : batch) {
    // All flags are cleared before the first wake. Otherwise an awake that activates another
    // object of the batch would find its components still held back by in_batch_.
    if (ref) ref->in_batch_ = false;
  }
  for (auto& ref : batch) {
    Component* c = ref.get();
    if (c && c->object_->active_in_hierarchy_ && !c->destroy_requested_) wake(*c);
  }
}

// ---- Lifecycle ---------------------------------------------------------------------------

void Engine::component_added(Component& c) {
  if (batch_depth_ > 0) {
    c.in_batch_ = true;
    batch_.push_back(Ref<Component>(c));
    return;
  }
  if (c.object_->active_in_hierarchy_) wake(c);
}

void Engine::wake(Component& c) {
  if (c.in_batch_ || c.destroy_requested_) return;
  if (!c.awakened_) {
    c.awakened_ = true;
    c.awake();
  }
  // Checked afresh, since awake may have disabled or destroyed the component or deactivated its
  // object.
  if (c.enabled_ && !c.enable_called_ && c.object_->active_in_hierarchy_ &&
      !c.destroy_requested_) {
    c.enable_called_ = true;
    c.on_enable();
  }
  queue_start(c);
}

void Engine::disable(Component& c) {
  // enable_called_ pairs the callbacks: on_disable runs only after an on_enable. Clearing it
  // before the callback stops a nested disable from running on_disable twice.
  if (!c.enable_called_) return;
  c.enable_called_ = false;
  c.on_disable();
  routines_.stop_all(c);
}

void Engine::queue_start(Component& c) {
  // A component already started or waiting is left alone, so switching it off and on within a
  // frame cannot queue start twice.
  if (c.started_ || c.start_queued_ || !c.enable_called_) return;
  c.start_queued_ = true;
  pending_starts_.push_back(Ref<Component>(c));
}

void Engine::object_activation_changed(Object& object) {
  const Transform* parent = object.transform_.parent_;
  // Active means its own flag is set and its parent is active: a child with its flag set under an
  // inactive parent stays inactive.
  const bool now = object.active_self_ && (!parent || parent->object_->active_in_hierarchy_);
  if (now == object.active_in_hierarchy_) return;
  object.active_in_hierarchy_ = now;
  // Callbacks below may end this object's lifetime, and the handle tells the loop to stop.
  const Ref<Object> alive(object);
  // Components by index: a callback may add components to this object.
  for (size_t i = 0; i < object.components_.size() && alive; ++i) {
    Component& c = *object.components_[i];
    if (object.active_in_hierarchy_ != now) break;  // a callback flipped it back
    if (now) wake(c);
    else disable(c);
  }
  if (!alive) return;
  // A copy, because callbacks may re-parent children; the parent check below skips those that have
  // left.
  const std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) {
    if (alive && child->parent_ == &object.transform_) object_activation_changed(*child->object_);
  }
}

void Engine::component_enabled_changed(Component& c) {
  if (!c.enabled_) {
    disable(c);
  } else if (c.awakened_ && c.object_->active_in_hierarchy_) {
    wake(c);
  }
}

void Engine::report_missing_receiver(const Object& target, MessageId name) {
  Log::error("SendMessage " + name.name() + " has no receiver! (" + target.path() + ")");
}

void Engine::flush_starts() {
  if (pending_starts_.empty()) return;
  // Components queued by a start land in the emptied list and wait for the next flush, so this
  // loop cannot run forever.
  std::vector<Ref<Component>> due = std::move(pending_starts_);
  pending_starts_.clear();
  for (auto& ref : due) {
    Component* c = ref.get();
    if (!c) continue;
    c->start_queued_ = false;
    // A disabled component loses its turn here; with start_queued_ cleared, the wake that
    // re-enables it queues it again.
    if (c->started_ || c->destroy_requested_ || !c->is_active_and_enabled()) continue;
    c->started_ = true;
    list_add(*c);
    c->start();
  }
}

void Engine::list_add(Component& c) {
  const ClassInfo& info = c.class_info();
  const bool wants[4] = {info.has_fixed_update, info.has_update, info.has_late_update,
                         info.has_on_gui};
  for (int l = 0; l < 4; ++l) {
    if (!wants[l]) continue;
    c.list_slot_[l] = static_cast<int>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void Engine::list_remove(Component& c) {
  for (int l = 0; l < 4; ++l) {
    if (c.list_slot_[l] >= 0) {
      // Nulled, not erased: run_pass may be walking this list by index, and erasing would shift
      // entries under it.
      lists_[l][static_cast<size_t>(c.list_slot_[l])] = nullptr;
      c.list_slot_[l] = -1;
      lists_dirty_ = true;
    }
  }
}

void Engine::compact_lists() {
  if (!lists_dirty_) return;
  lists_dirty_ = false;
  for (int l = 0; l < 4; ++l) {
    auto& list = lists_[l];
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // Removal shifted the survivors, so every slot is rewritten: [a, null, b] becomes [a, b] and
    // b's slot drops from 2 to 1.
    for (size_t i = 0; i < list.size(); ++i) list[i]->list_slot_[l] = static_cast<int>(i);
  }
}

void Engine::run_pass(int list) {
  auto& entries = lists_[list];
  // The length is fixed here, so entries added during the pass wait for the next one.
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = entries[i];
    if (!c || !c->enabled_ || !c->object_->active_in_hierarchy_) continue;
    switch (list) {
      case k_fixed: c->fixed_update(); break;
      case k_update: c->update(); break;
      case k_late: c->late_update(); break;
      default: c->on_gui(); break;
    }
  }
}

// ---- Destroys ----------------------------------------------------------------------------

void Engine::apply_destroys() {
  for (auto& t : timed_destroys_) {
    // The 1e-9 margin absorbs rounding in the times, so a destroy due now does not slip a frame.
    if (t.object && time_.time_precise() >= t.due - 1e-9) destroy(*t.object);
  }
  timed_destroys_.erase(std::remove_if(timed_destroys_.begin(), timed_destroys_.end(),
                                       [](const TimedDestroy& t) {
                                         return !t.object || t.object->destroy_requested_;
                                       }),
                        timed_destroys_.end());
  // on_destroy may ask for more destroys: keep going until none are left.
  while (!pending_destroys_.empty() || !pending_component_destroys_.empty()) {
    // Taking the lists leaves empty ones for callbacks to fill; the while loop then handles those
    // in another round.
    auto components = std::move(pending_component_destroys_);
    pending_component_destroys_.clear();
    for (auto& ref : components) {
      if (ref) destroy_component_now(*ref);
    }
    auto objects = std::move(pending_destroys_);
    pending_destroys_.clear();
    for (auto& ref : objects) {
      if (ref) destroy_now(*ref);
    }
  }
  routines_.sweep();
  free_dead_objects();
}

void Engine::destroy_now(Object& object) {
  if (!object.alive()) return;
  std::vector<Object*> subtree;
  std::vector<Object*> stack{&object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    o->destroy_requested_ = true;
    // Reversed so the stack pops children in their own order: a root with children A and B is
    // listed root, A, B.
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it) {
      stack.push_back((*it)->object_);
    }
  }
  // Three passes over the subtree: everything is disabled before the first on_destroy, and handles
  // read empty only after the last, so callbacks can still reach their neighbours.
  for (Object* o : subtree) {
    for (auto& c : o->components_) disable(*c);
  }
  for (Object* o : subtree) {
    for (auto& c : o->components_) {
      if (c->awakened_) c->on_destroy();
    }
  }
  for (Object* o : subtree) {
    for (auto& c : o->components_) {
      routines_.stop_all(*c);
      delayed_.cancel_all(*c);
      list_remove(*c);
      c->end_lifetime();
    }
    o->end_lifetime();
  }
  if (Transform* parent = object.transform_.parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform_),
                   siblings.end());
    object.transform_.parent_ = nullptr;
  }
  has_dead_objects_ = true;
}

// Unlike a destroyed object, the component is freed at once, so its routines are swept and its
// list slots cleared before the erase.
void Engine::destroy_component_now(Component& c) {
  if (!c.alive()) return;
  disable(c);
  if (c.awakened_) c.on_destroy();
  routines_.stop_all(c);
  delayed_.cancel_all(c);
  list_remove(c);
  c.end_lifetime();
  routines_.sweep();
  auto& list = c.object_->components_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
             list.end());
}

void Engine::free_dead_objects() {
  if (!has_dead_objects_) return;
  has_dead_objects_ = false;
  compact_lists();
  // Objects are freed after every lifetime has ended, so no callback sees a freed neighbour.
  std::vector<std::unique_ptr<Object>> dead;
  // Stable, because searches and scene_roots follow the order of objects_, which is creation
  // order.
  auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                    [](const std::unique_ptr<Object>& o) { return o->alive(); });
  std::move(keep, objects_.end(), std::back_inserter(dead));
  objects_.erase(keep, objects_.end());
  for (auto& o : dead) o->transform_.children_.clear();
  dead.clear();
}

void Engine::clear_scene(const Scene& scene) {
  // scene_roots returns a copy, and dead objects stay in memory until free_dead_objects, so these
  // pointers last through the loop.
  for (Object* root : scene_roots(scene)) {
    if (root->alive()) {
      root->destroy_requested_ = true;
      destroy_now(*root);
    }
  }
  pending_destroys_.clear();
  routines_.sweep();
  free_dead_objects();
}

// ---- Frames ------------------------------------------------------------------------------

void Engine::step_frame() {
  const CurrentEngineScope frame(*this);
  using Clock = std::chrono::steady_clock;
  const auto seconds_since = [](Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
  };
  const Clock::time_point began = Clock::now();
  FrameTimes times;

  const int fixed_steps = time_.begin_frame(clock_->next_frame_seconds());
  if (backend_) backend_->poll_input(*this);
  for (auto& [id, feeder] : input_feeders_) feeder(input_);
  poll_platform_services();

  flush_starts();
  for (int i = 0; i < fixed_steps; ++i) {
    time_.set_in_fixed_step(true);
    run_pass(k_fixed);
    const Clock::time_point step_began = Clock::now();
    for (auto& hook : fixed_hooks_) hook();
    // Only the hooks count as physics; fixed_update falls into the update share computed at the
    // end.
    times.physics += seconds_since(step_began);
    time_.set_in_fixed_step(false);
  }
  // A second flush, so components woken during the fixed steps get their start before this frame's
  // update.
  flush_starts();
  run_pass(k_update);
  routines_.resume_due();
  delayed_.run_due();
  routines_.sweep();
  run_pass(k_late);
  if (backend_) {
    const Clock::time_point render_began = Clock::now();
    backend_->render(*this);
    times.render += seconds_since(render_began);
  }
  run_pass(k_gui);
  if (prefs_failing_) show_unsaved_notice(*this);
  routines_.resume_end_of_frame();
  apply_destroys();
  scenes_.end_of_frame();
  compact_lists();
  // Failed writes stay pending and are tried again next frame; say so once, not per frame
  // (the notice on screen stays while it lasts).
  const bool saved = prefs_->commit();
  // prefs_failing_ still holds last frame's result, so the warning appears only when saving turns
  // from working to failing.
  if (!saved && !prefs_failing_) {
    Log::warning("preferences could not be saved: progress is not being saved until a save "
                 "works again");
  }
  prefs_failing_ = !saved;
  if (backend_) {
    const Clock::time_point present_began = Clock::now();
    backend_->present(*this);
    const Clock::time_point swap_began = Clock::now();
    times.render += std::chrono::duration<double>(swap_began - present_began).count();
    backend_->swap(*this);
    times.wait = seconds_since(swap_began);
  }
  input_.end_frame();
  // What is left over counts as update: 16 ms in all with 2 physics, 5 render and 6 wait leaves 3.
  // max guards against a slightly negative result from rounding.
  times.update = std::max(0.0, seconds_since(began) - times.physics - times.render - times.wait);
  frame_stats_.record(time_.frame_count(), times, scenes_.active_scene_name());
}

void Engine::poll_platform_services() {
  ad_network_->poll();
  web_->poll();
  analytics_->poll();
  share_sheet_->poll();
}

void Engine::set_ad_network(std::unique_ptr<AdNetwork> network) {
  ad_network_ = network ? std::move(network) : std::make_unique<NoAdNetwork>(log_);
}

void Engine::set_web_client(std::unique_ptr<WebClient> client) {
  web_ = client ? std::move(client) : std::make_unique<OfflineWebClient>();
}

void Engine::set_analytics_sink(std::unique_ptr<AnalyticsSink> sink) {
  analytics_ = sink ? std::move(sink) : std::make_unique<LogAnalyticsSink>(log_);
}

void Engine::set_share_sheet(std::unique_ptr<ShareSheet> sheet) {
  share_sheet_ = sheet ? std::move(sheet) : std::make_unique<NoShareSheet>();
}

int Engine::add_input_feeder(std::function<void(InputState&)> feeder) {
  // The counter only rises, so the id of a removed feeder is not handed out again.
  input_feeders_.emplace_back(++last_feeder_id_, std::move(feeder));
  return last_feeder_id_;
}

bool Engine::remove_input_feeder(int id) {
  for (auto it = input_feeders_.begin(); it != input_feeders_.end(); ++it) {
    if (it->first != id) continue;
    input_feeders_.erase(it);
    return true;
  }
  return false;
}

void Engine::run_frames(int count) {
  for (int i = 0; i < count && !app_.quit_requested(); ++i) step_frame();
}

void Engine::advance(double seconds) {
  // The margin forgives rounding: ten steps of 0.1 can sum to 0.9999999999999999, and without it
  // advance(1.0) would run an eleventh frame.
  const double until = time_.realtime_precise() + seconds - 1e-9;
  while (time_.realtime_precise() < until && !app_.quit_requested()) step_frame();
}

bool Engine::shutdown() {
  // Frames retry a failed save, but at quit none follows, so failure is an error here.
  if (prefs_->commit()) return true;
  Log::error("preferences could not be saved at quit: this session's progress is lost");
  return false;
}

void destroy(Object* object, float delay) {
  // Null is accepted and ignored; the object's own engine does the work, whichever one is current.
  if (object) object->engine().destroy(*object, delay);
}

void destroy(Component* component) {
  if (component) component->game_object().engine().destroy(*component);
}

}  // namespace ih
