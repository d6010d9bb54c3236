// Several controls of one kind under one name, told apart by an index from 0, sharing one handler that receives
// the index: radCamper(0) and radCamper(1) both call radCamper_Action(index).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

template <class T>
class ControlSet {
public:
    explicit ControlSet(const QString& name) : name_(name) {}

    const QString& Name() const { return name_; }
    // The member's object name: the set's name and its index, "radCamper(1)", so each member stays findable.
    static QString MemberName(const QString& name, int index) {
        return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }

    // Puts control in at index, names it and connects it to every handler connected so far.
    void Set(int index, T* control) {
        if (index < 0 || !control) return;
        while (members_.size() <= index) members_.append(QPointer<T>());
        members_[index] = control;
        control->setObjectName(MemberName(name_, index));
        for (const Binder& bind : binders_) bind(control, index);
    }
    // The member at index; nullptr outside the set.
    T* operator()(int index) const { return index >= 0 && index < members_.size() ? members_[index].data() : nullptr; }
    int Count() const { return int(members_.size()); }
    // The index of a member, -1 for anything else.
    int IndexOf(const QObject* control) const {
        for (int i = 0; i < members_.size(); ++i)
            if (control && members_[i] == control) return i;
        return -1;
    }

    // Connects signal of every member, present and future, to handler with the member's index.
    template <class Signal>
    void Connect(Signal signal, std::function<void(int index)> handler) {
        const Binder bind = [signal, handler](T* control, int index) {
            QObject::connect(control, signal, control, [handler, index] { handler(index); });
        };
        binders_.append(bind);
        for (int i = 0; i < members_.size(); ++i)
            if (members_[i]) bind(members_[i].data(), i);
    }

private:
    using Binder = std::function<void(T*, int)>;

    QString name_;
    QList<QPointer<T>> members_;
    QList<Binder> binders_;
};
