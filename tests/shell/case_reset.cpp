// Every case of a test program starts from the program-load state, whether it runs as
// a process of its own or after other cases in one process: the shared records as the
// program loaded them, and no memory of an earlier case in the modules. Linked into
// every test program (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "shell/HL_TYPES.h"
#include "shell/platform/joystick.h"
#include "tests/shell/case_reset.h"

namespace {

// One record's bytes as the program loaded them.
struct saved_struct {
    void* at;
    size_t size;
    std::unique_ptr<unsigned char[]> bytes;
};

template <class T> saved_struct saved(T& record)
{
    static_assert(std::is_trivially_copyable_v<T>, "a record restored by its bytes");
    saved_struct s{&record, sizeof record, std::make_unique<unsigned char[]>(sizeof record)};
    memcpy(s.bytes.get(), &record, sizeof record);
    return s;
}

class CaseReset : public testing::EmptyTestEventListener {
    std::vector<saved_struct> records;
    std::string ear0, mar0;
    bool several = false;

    void OnTestProgramStart(const testing::UnitTest& unit) override
    {
        records.clear();
        // One case (as ctest runs them) starts from the program-load state as it is: the
        // copies, some 150 MB of pages written twice, would only slow every case down.
        several = unit.test_to_run_count() > 1;
        if (several) save_records();
        ear0 = ear_path;
        mar0 = mar_path;
    }

public:
    void start_from_here()
    {
        ear0 = ear_path;
        mar0 = mar_path;
        if (!several) return;
        records.clear();
        save_records();
    }

private:

    void save_records()
    {
        records.push_back(saved(set));
        records.push_back(saved(mnw));
        records.push_back(saved(con));
        records.push_back(saved(veh));
        records.push_back(saved(flt));
        records.push_back(saved(ren));
        records.push_back(saved(env));
        records.push_back(saved(atm));
        records.push_back(saved(nav));
        records.push_back(saved(msc));
        records.push_back(saved(atc));
        records.push_back(saved(fpl));
        records.push_back(saved(rel));
        records.push_back(saved(net));
        records.push_back(saved(pat));
        records.push_back(saved(scn));
        records.push_back(saved(net_data));
        records.push_back(saved(net_papt));
        records.push_back(saved(net_vehN));
        records.push_back(saved(net_veh1));
        records.push_back(saved(net_vehA));
        records.push_back(saved(net_stat));
        records.push_back(saved(net_snap));
        records.push_back(saved(g_done));
        records.push_back(saved(g_OGL_inited));
        records.push_back(saved(ins_size));
        records.push_back(saved(ins_index));
        records.push_back(saved(ins_type));
        records.push_back(saved(lookup_sin));
        records.push_back(saved(lookup_cos));
        records.push_back(saved(win_gamma));
        records.push_back(saved(raw_wxr));
        records.push_back(saved(r_manual_lighting));
        records.push_back(saved(g_manual_lighting));
        records.push_back(saved(b_manual_lighting));
        records.push_back(saved(tex_clamp_avail));
        records.push_back(saved(add_env_avail));
        records.push_back(saved(dis_fog_avail));
        records.push_back(saved(tex_comp_avail));
        for (char* path : {app_path, wrk_path, afl_path, wpn_path, acf_path, sit_path, mov_path, log_path,
                           fms_path, gam_path, tra_path, car_path, spa_path, reg_path, wav_path, bmp_path,
                           cus_path, aut_path, men_path, txt_path, key_path, res_path, gen_path, eul_path}) {
            saved_struct s{path, 500, std::make_unique<unsigned char[]>(500)};
            memcpy(s.bytes.get(), path, 500);
            records.push_back(std::move(s));
        }
    }

    void OnTestStart(const testing::TestInfo&) override
    {
        for (const saved_struct& s : records) memcpy(s.at, s.bytes.get(), s.size);
        ear_path = ear0;
        mar_path = mar0;
        // The controllers a case attached are unplugged, and the joystick system starts
        // afresh with the next case's first use.
        for (int id = 0; id < 16; id++) PLAT_joy_virtual_remove(id);
        PLAT_joy_close();
        // The next start-up opens them afresh; a shared start opens them again as it left them.
        for (std::ofstream* log : {&cyc, &dat, &xer}) {
            if (log->is_open()) log->close();
            log->clear();
        }
    }
};

CaseReset* const reset = [] {
    auto* r = new CaseReset;
    testing::UnitTest::GetInstance()->listeners().Append(r);
    return r;
}();

}  // namespace

void CASE_start_from_here() { reset->start_from_here(); }
