#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/Pose.h"

// Conversions between the engine's math types and Bullet's. Both use the same axes, so these
// are plain copies.
namespace engine::bullet {

inline btVector3 ToBullet(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline btTransform ToBullet(const Pose& pose)
{
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

inline Pose FromBullet(const btTransform& t)
{
    return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())};
}

} // namespace engine::bullet
