#include "shell/math_helpers.h"

#include <climits>
#include <cmath>

#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"

static constexpr double d2r = 0.017453292519943278;
static constexpr double r2d = 57.29577951308238;
static const float k_degtorad = 1.0f / (180.0f / 3.1415927f);   // con.degtorad, also before start-up

static int planet_ix() { return env.planet == 1 ? 1 : 0; }

int ret_xz_inreg(float x, float z) { return x >= env.lo_x && x <= env.hi_x && z >= env.lo_z && z <= env.hi_z; }

int ret_latlon_inreg(float lat, float lon)
{
    const int p = planet_ix();
    return lat >= env.lat_sou && lat <= env.lat_sou + lat_secs[p] && lon >= env.lon_wes && lon <= env.lon_wes + lon_secs[p];
}

// The reference point of the local frame: the centre of the loaded region, radians.
static void frame_centre(double* phi0, double* lam0)
{
    const int p = planet_ix();
    *phi0 = ((double)env.lat_sou + lat_secs_os[p]) * d2r;
    *lam0 = ((double)env.lon_wes + lon_secs_os[p]) * d2r;
}

void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele)
{
    const double R = con.planet_rad, r = R + ele;
    double phi0, lam0;
    frame_centre(&phi0, &lam0);
    const double phi = lat * d2r;
    double dlam = lon * d2r - lam0;
    if (dlam < -M_PI) dlam += 2.0 * M_PI;
    if (dlam > M_PI) dlam -= 2.0 * M_PI;
    const double xe = sin(dlam) * cos(phi) * r;
    const double ye = cos(dlam) * cos(phi) * r - R * cos(phi0);
    const double ze = R * sin(phi0) - sin(phi) * r;
    *x = xe;
    *y = ye * cos(phi0) - ze * sin(phi0);
    *z = ye * sin(phi0) + ze * cos(phi0);
}

static double clamp1(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

void xdob_latlonel_with_xyz(double* lat, double* lon, double* ele, double x, double y, double z)
{
    const double R = con.planet_rad;
    double phi0, lam0;
    frame_centre(&phi0, &lam0);
    const double xe = x;
    const double ye = z * sin(phi0) + y * cos(phi0) + R * cos(phi0);
    const double ze = z * cos(phi0) - y * sin(phi0) - R * sin(phi0);
    const double r = sqrt(xe * xe + ye * ye + ze * ze);
    *ele = r - R;
    if (r == 0.0) {                     // the planet's centre: any direction will do
        *lat = phi0 * r2d;
        *lon = lam0 * r2d;
        return;
    }
    // Arguments held within -1..1: rounding must not make a NaN at the poles.
    *lat = asin(clamp1(-ze / r)) * r2d;
    const double cr = cos(*lat * d2r) * r;
    const double dlon = cr == 0.0 ? 0.0 : asin(clamp1(xe / cr)) * r2d;
    *lon = dobwrap(dlon + env.lon_wes + lon_secs_os[planet_ix()], -180.0, 180.0);
}

void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
    *x = (float)dx;
    *y = (float)dy;
    *z = (float)dz;
}

void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z)
{
    double a, o, e;
    xdob_latlonel_with_xyz(&a, &o, &e, x, y, z);
    *lat = (float)a;
    *lon = (float)o;
    *ele = (float)e;
}

float z_north_os(float lat, float lon)
{
    const float ref_lon = env.lon_wes + lon_secs_os[planet_ix()];
    return (ref_lon - lon) * sinf(lat * k_degtorad);
}

void init_quaternion(float psi, float the, float phi, float* q)
{
    const float hp = psi * k_degtorad * 0.5f, ht = the * k_degtorad * 0.5f, hf = phi * k_degtorad * 0.5f;
    const float sp = (float)sin(hp), cp = (float)cos(hp);
    const float st = (float)sin(ht), ct = (float)cos(ht);
    const float sf = (float)sin(hf), cf = (float)cos(hf);
    q[0] = cp * ct * cf + sp * st * sf;
    q[1] = cp * ct * sf - sp * st * cf;
    q[2] = sp * ct * sf + cp * st * cf;
    q[3] = sp * ct * cf - cp * st * sf;
}

void mul_quat(const float* a, const float* b, float* out)
{
    const float w = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    const float x = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    const float y = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    const float z = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
    out[0] = w;
    out[1] = x;
    out[2] = y;
    out[3] = z;
}

void quat_to_euler(float* q, float* psi, float* the, float* phi)
{
    // Every angle from the normalised quaternion: the pitch term does not scale with
    // the length, so a drifted quaternion must be brought back first.
    const double n2 = (double)q[0] * q[0] + (double)q[1] * q[1] + (double)q[2] * q[2] + (double)q[3] * q[3];
    if (!(n2 > 0.0) || !std::isfinite(n2)) {
        q[0] = 1.0f;
        q[1] = q[2] = q[3] = 0.0f;
    } else {
        const double k = sqrt(1.0 / n2);
        for (int i = 0; i < 4; i++) q[i] = (float)(q[i] * k);
    }
    const double q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
    const double m00 = q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3;
    const double a = 2.0 * (q0 * q3 + q1 * q2);
    const double b = 2.0 * (q1 * q3 - q0 * q2);
    const double c = 2.0 * (q0 * q1 + q2 * q3);
    const double m22 = q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3;
    *psi = fltwrap((float)(atan2(a, m00) * r2d), 0.0f, 360.0f);
    *the = fltwrap((float)(-asin(clamp1(b)) * r2d), -180.0f, 180.0f);
    *phi = fltwrap((float)(atan2(c, m22) * r2d), -180.0f, 180.0f);
}

void rot_quat(const float* q, float x, float y, float z, float* x_out, float* y_out, float* z_out)
{
    const float v[4] = {0.0f, -z, x, -y};   // forward (north), right (east), down
    const float qc[4] = {q[0], -q[1], -q[2], -q[3]};
    float t[4], r[4];
    mul_quat(q, v, t);
    mul_quat(t, qc, r);
    *x_out = r[2];
    *y_out = -r[3];
    *z_out = -r[1];
}

int dec_needed(float x)
{
    const float a = fabsf(x);
    if (a > 9999.9f) return 0;
    if (a > 999.9f) return 1;
    if (a > 99.9f) return 2;
    if (a > 9.9f) return 3;
    return 4;
}

void sec_to_hrs_min(float sec, int* hrs, int* min)
{
    // truncation toward zero, held within int for a value that cannot be a time
    const int t = std::isnan(sec) ? 0 : sec >= 2147483520.0f ? INT_MAX : sec <= -2147483520.0f ? INT_MIN + 1 : (int)sec;
    *hrs = t / 3600;
    *min = t / 60 - 60 * *hrs;
}

float pulse(float offset)
{
    if constexpr (APP_KIND == PROG_HULLWRIGHT) return 1.0f;
    return 0.5f + 0.5f * sinf(4.0f * (mnw.totl_time + offset));
}

float rx3d(float x, float z, float ang) { return x * cosf(ang * k_degtorad) - z * sinf(ang * k_degtorad); }

float rz3d(float x, float z, float ang) { return x * sinf(ang * k_degtorad) + z * cosf(ang * k_degtorad); }
