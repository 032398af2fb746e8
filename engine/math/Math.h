#pragma once
// Vector, rotation and colour math. Conventions: Y up, +Z forward, +X right, angles in degrees.
// Euler(x, y, z) is Ry(y)·Rx(x)·Rz(z) (roll first, then pitch, then yaw, all about world axes) and
// reads back with every angle in [0, 360). Vectors compare equal when the squared difference is
// below 1e-10, rotations when the dot product's magnitude exceeds 0.999999 (game code relies on both).
#include <cmath>
#include <limits>
#include <ostream>

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = 0.017453292f;
  static constexpr float Rad2Deg = 57.29578f;
  // The smallest positive float (a denormal).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float a, float b) { return std::pow(a, b); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Tan(float r) { return std::tan(r); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Halves go to the even neighbour.
  static float Round(float v);
  static int FloorToInt(float v);
  static int CeilToInt(float v);
  static int RoundToInt(float v);
  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // a + DeltaAngle(a, b)·clamp01(t).
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Signed shortest difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  // Hermite smoothing 3t² − 2t³ between from and to.
  static float SmoothStep(float from, float to, float t);
  static bool Approximately(float a, float b);
  // Critically damped spring toward target (ω = 2/T); velocity is carried by the caller.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  // Same, with the frame's scaled delta time and no speed limit (defined with the frame clocks, in
  // engine/core).
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime);
};

struct Vector3;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Left() { return {-1, 0}; }
  static constexpr Vector2 Right() { return {1, 0}; }

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 Reflect(Vector2 v, Vector2 normal);
  // Unsigned degrees in [0, 180]; 0 when either vector is about zero.
  static float Angle(Vector2 from, Vector2 to);
  // Counter-clockwise positive, in [-180, 180].
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

  float& operator[](int i);
  float operator[](int i) const;
  Vector2 operator-() const { return {-x, -y}; }
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
  // Equal when the squared difference is below 1e-10.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
  friend std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector2 XY() const { return {x, y}; }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector; zero when the length is below 1e-5.
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
  }
  void Normalize() { *this = Normalized(); }
  bool HasNaN() const { return std::isnan(x) || std::isnan(y) || std::isnan(z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static float Magnitude(Vector3 v) { return v.Magnitude(); }
  static float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
  static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  // Interpolates direction (about the origin) and length; t clamped to [0, 1].
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Turns current toward target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);
  // Unsigned degrees in [0, 180]; 0 when either vector is about zero.
  static float Angle(Vector3 from, Vector3 to);
  // Degrees in [-180, 180], positive for a turn that is clockwise looking along the axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime);

  float& operator[](int i);
  float operator[](int i) const;
  Vector3 operator-() const { return {-x, -y, -z}; }
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }
  // Equal when the squared difference is below 1e-10.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
  friend std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  friend bool operator==(Vector4 a, Vector4 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
  }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  // Raw components; not normalised (Slerp and Normalize normalise).
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // Ry(y)·Rx(x)·Rz(z), degrees.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // +Z along forward, +Y as near to up as possible; identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  // Defined here, with the product below, so that the callers' hot loops run them without a call:
  // the same operations in the same order, so the same bits.
  static Quaternion Normalize(Quaternion q) {
    const float d = Dot(q, q);
    // Rotations are kept normalised, so most arrive as unit quaternions: the square root of 1 and
    // the divisions by it are exact, and the quaternion is its own normal.
    if (d == 1.0f) return q;
    const float n = std::sqrt(d);
    if (n < Mathf::Epsilon) return Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
  }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees between two rotations: 2·acos(min(|dot|, 1)), 0 when the dot exceeds 0.999999.
  static float Angle(Quaternion a, Quaternion b);
  // Spherical interpolation on the shorter arc; both ends are normalised first; t clamped.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Slerp toward `to` by at most maxDegreesDelta, landing exactly on `to` when closer.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  Quaternion Normalized() const { return Normalize(*this); }
  // Euler angles read back, each in [0, 360).
  Vector3 EulerAngles() const;
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u×v) + 2u×(u×v), u = (x, y, z)
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
  }
  // One rotation when |dot| exceeds 0.999999: q and -q turn every vector alike, so the sign does not count.
  friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 0.999999f; }
  friend std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
  }
};

// Wraps an angle into [0, 360).
float WrapAngle360(float degrees);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(Color a, Color b, float t);
  static Color LerpUnclamped(Color a, Color b, float t);
  friend Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  friend Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  friend Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
  friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
  friend bool operator==(Color a, Color b) { return Vector4(a.r, a.g, a.b, a.a) == Vector4(b.r, b.g, b.b, b.a); }
  friend std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  float XMin() const { return Mathf::Min(x, x + width); }
  float XMax() const { return Mathf::Max(x, x + width); }
  float YMin() const { return Mathf::Min(y, y + height); }
  float YMax() const { return Mathf::Max(y, y + height); }
  Vector2 Position() const { return {x, y}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Inclusive of the minimum edges, exclusive of the maximum ones.
  bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
  bool Overlaps(const Rect& o) const {
    return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
  }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// Column-vector 4x4 matrix; m[row][col].
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Zero();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

  float operator()(int row, int col) const { return m[row][col]; }
  float& operator()(int row, int col) { return m[row][col]; }
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;
  Vector4 GetColumn(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
  Vector4 GetRow(int i) const { return {m[i][0], m[i][1], m[i][2], m[i][3]}; }
  // Full projective point transform (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine point transform.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
};
